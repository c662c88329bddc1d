#pragma once

#include "app/string_table.h"

#include <QDialog>

class QTextBrowser;

// The bundled HTML help, in the interface language, beside the main window.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    static HelpWindow* showFor(QWidget* owner, quendal::Language language);
    QTextBrowser* browser() const { return m_browser; }

protected:
    // An open help window follows a language switch.
    void changeEvent(QEvent* event) override;

private:
    explicit HelpWindow(QWidget* owner);
    void load(quendal::Language language);

    QTextBrowser* m_browser;
};

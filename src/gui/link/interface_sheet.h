#pragma once

#include "link/controller_type.h"

#include <QDialog>

#include <vector>

class InterfaceSheetPage;
class QTabWidget;

namespace quendal {
class ControllerLink;
}

// The "Interface parameters" sheet: one page per transport. Turning to a
// page sets the link's mode at once; Cancel puts the previous mode back.
class InterfaceSheet : public QDialog {
    Q_OBJECT
public:
    InterfaceSheet(quendal::ControllerLink& link, QWidget* parent = nullptr);

    void addPage(InterfaceSheetPage* page);
    // Opens on the page of the link's current mode.
    void showPageOfCurrentMode();
    QTabWidget* tabs() const { return m_tabs; }
    InterfaceSheetPage* page(int index) const;

    void accept() override;
    void reject() override;

private:
    void pageChanged(int index);

    quendal::ControllerLink& m_link;
    quendal::ConnectionMode m_previousMode;
    QTabWidget* m_tabs;
    std::vector<InterfaceSheetPage*> m_pages;
};

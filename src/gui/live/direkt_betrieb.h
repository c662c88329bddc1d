/*
 * Declares the direct-mode window: a LiveView that owns a DirectMode built on a ControllerLink, a
 * history combo box for entry, a reply log and two radio buttons that choose upper-casing. The
 * private handlers take Enter and arrow recall from the combo box.
 */
#pragma once

#include "live/direct_mode.h"
#include "live/live_view.h"

class CSubComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace quendal {
class ControllerLink;
}

// Direct mode: type a controller command, press Enter, read the reply in the log.
class CDirektBetrieb : public LiveView {
    Q_OBJECT
public:
    explicit CDirektBetrieb(quendal::ControllerLink& link, QWidget* parent = nullptr);

    QString className() const override { return QStringLiteral("CDirektBetrieb"); }
    void retranslate() override;

    CSubComboBox* entry() const { return m_entry; }
    QPlainTextEdit* log() const { return m_log; }
    QRadioButton* upperCaseButton() const { return m_upperCase; }
    QRadioButton* asTypedButton() const { return m_asTyped; }

private:
    void onEnter(const QString& typed);
    void showHistory();
    void recall(bool older);

    // Holds the history and the sending for this window.
    quendal::DirectMode m_direct;
    CSubComboBox* m_entry;
    QPlainTextEdit* m_log;
    QRadioButton* m_upperCase;
    QRadioButton* m_asTyped;
    QLabel* m_entryCaption;
    QLabel* m_logCaption;
};

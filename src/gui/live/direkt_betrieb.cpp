/*
 * Sends typed controller commands as 8-bit text and appends the replies to a fixed-width,
 * non-wrapping log. CSubComboBox reports Enter and the arrow-key recall as signals. DirectMode
 * keeps the history and does the sending. This class copies that history into the combo box and
 * moves focus and selection around each send.
 */
#include "live/direkt_betrieb.h"

#include "app/string_ids.h"
#include "app/ui_text.h"
#include "grid/latin1_text.h"
#include "live/passwort.h"
#include "live/sub_combo_box.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

using namespace quendal;

CDirektBetrieb::CDirektBetrieb(ControllerLink& link, QWidget* parent)
    : LiveView(parent), m_direct(link), m_entry(new CSubComboBox(this)),
      m_log(new QPlainTextEdit(this)), m_upperCase(new QRadioButton("Abc --> ABC", this)),
      m_asTyped(new QRadioButton("Abc --> Abc", this)), m_entryCaption(new QLabel(this)),
      m_logCaption(new QLabel(this)) {
    QFont captionFont = font();
    captionFont.setPixelSize(16);
    m_entryCaption->setFont(captionFont);
    m_logCaption->setFont(captionFont);
    QFont terminalFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    terminalFont.setPixelSize(16);
    terminalFont.setBold(true);
    m_entry->setFont(terminalFont);
    m_log->setFont(terminalFont);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_upperCase->setChecked(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_entryCaption, 0, 0);
    layout->addWidget(m_upperCase, 0, 1);
    layout->addWidget(m_asTyped, 0, 2);
    layout->addWidget(m_entry, 1, 0, 1, 3);
    layout->addWidget(m_logCaption, 2, 0, 1, 3);
    layout->addWidget(m_log, 3, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    setMinimumSize(580, 300);

    connect(m_entry, &CSubComboBox::enterPressed, this, &CDirektBetrieb::onEnter);
    connect(m_entry, &CSubComboBox::recallRequested, this, &CDirektBetrieb::recall);
    retranslate();
}

void CDirektBetrieb::retranslate() {
    m_entryCaption->setText(uiText(sid::SendToController));
    m_logCaption->setText(uiText(sid::ReceiveFromController));
}

void CDirektBetrieb::showHistory() {
    const QString current = m_entry->currentText();
    // clear() also empties the edit text, so the typed text is saved first and put back after the
    // history is refilled.
    m_entry->clear();
    for (const std::string& entry : m_direct.history())
        m_entry->addItem(QString::fromStdString(entry));
    m_entry->setEditText(current);
}

void CDirektBetrieb::onEnter(const QString& typed) {
    m_direct.remember(typed.toStdString());
    showHistory();
    m_log->setFocus();
    // The controller speaks 8-bit text: one byte per character, both ways.
    const auto line =
        m_direct.send(gui::Latin1Text::fromDisplay(typed, false), m_upperCase->isChecked());
    if (line) {
        // Replaces the log's selection, so lines follow each other at the caret.
        QString text = gui::Latin1Text::toDisplay(*line, false);
        // Carriage returns are dropped so that only the line feeds break lines in the log.
        text.remove('\r');
        m_log->insertPlainText(text);
        m_log->ensureCursorVisible();
        // The view is pinned to the bottom only while the caret stands at the end; a caret the
        // user placed earlier keeps its place.
        if (m_log->textCursor().atEnd())
            m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
        // Lines are not wrapped, so the view goes back to the left edge after each reply.
        m_log->horizontalScrollBar()->setValue(0);
    }
    m_entry->setFocus();
    // A password is not left standing in the entry.
    if (Passwort::carriesSecret(typed.toStdString())) {
        m_entry->clearEditText();
        return;
    }
    // The command stays for sending again; typing replaces it.
    m_entry->lineEdit()->selectAll();
}

// Up asks DirectMode for an older entry and passes it the current text; Down asks for a newer one.
// With no entry, the edit text stays as it is.
void CDirektBetrieb::recall(bool older) {
    const auto text =
        older ? m_direct.recallOlder(m_entry->currentText().toStdString()) : m_direct.recallNewer();
    if (text)
        m_entry->setEditText(QString::fromStdString(*text));
}

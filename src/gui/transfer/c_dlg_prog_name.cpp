/*
 * Builds the program name dialog, a label and a length-limited edit over OK and Cancel, and
 * returns the typed name as a std::string.
 */
#include "transfer/c_dlg_prog_name.h"

#include "app/string_ids.h"
#include "app/ui_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace quendal;

CDlgProgName::CDlgProgName(const std::string& proposal, int maxLength, QWidget* parent)
    : AnswerableDialog(parent), m_label(new QLabel(uiText(sid::ProgramNameLabel), this)),
      m_edit(new QLineEdit(this)) {
    setObjectName("CDlgProgName");
    setWindowTitle(uiText(sid::ProgramNameCaption));
    m_edit->setMaxLength(maxLength);
    // The edit limit cuts a longer proposal to its first characters.
    m_edit->setText(QString::fromStdString(proposal));
    // Selecting the proposal means the first key typed replaces it.
    m_edit->selectAll();
    // The buddy link lets the label's mnemonic move focus to the edit.
    m_label->setBuddy(m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(okCancelButtons());
    m_edit->setFocus();
}

std::string CDlgProgName::name() const {
    return m_edit->text().toStdString();
}

#pragma once

#include "transfer/answerable_dialog.h"

#include <string>

class QLabel;
class QLineEdit;

// Asks for the name of a program on the controller: caption 10401, label
// 10400, one edit field that takes at most `maxLength` characters (8, 6 on
// PRQ-alpha) with the proposal cut to that length and selected; OK, Cancel.
class CDlgProgName : public AnswerableDialog<CDlgProgName> {
public:
    CDlgProgName(const std::string& proposal, int maxLength, QWidget* parent = nullptr);

    std::string name() const;
    QLabel* label() const { return m_label; }
    QLineEdit* edit() const { return m_edit; }

private:
    QLabel* m_label;
    QLineEdit* m_edit;
};

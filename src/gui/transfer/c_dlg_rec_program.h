#pragma once

#include "app/operator.h"
#include "transfer/answerable_dialog.h"

#include <vector>

class QLabel;
class QListWidget;

// The program list: a caption and label set by the caller, the entries in a
// fixed-pitch font, either in the multiple-selection list (receive, delete)
// or in the single-selection list with the status line under it (autorun);
// OK and Cancel.
class CDlgRecProgram : public AnswerableDialog<CDlgRecProgram> {
public:
    explicit CDlgRecProgram(const quendal::ListRequest& request, QWidget* parent = nullptr);

    // Rows selected in the shown list, in list order.
    std::vector<int> selectedRows() const;

    QLabel* label() const { return m_label; }
    QListWidget* list() const { return m_autorun ? m_singleList : m_multiList; }
    QLabel* statusLine() const { return m_status; }

private:
    bool m_autorun;
    QLabel* m_label;
    QListWidget* m_multiList;
    QListWidget* m_singleList;
    QLabel* m_status;
};

/*
 * Shows a list of items from a ListRequest in a fixed-width font, in a multi-selection list or a
 * single-selection one, and returns the selected row numbers. request.multiple chooses which list
 * is visible. A single-choice request also always shows the status line, while a multiple one
 * shows it only when the line is not empty.
 */
#include "transfer/c_dlg_rec_program.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

QListWidget* makeList(QAbstractItemView::SelectionMode mode, QWidget* parent) {
    auto* list = new QListWidget(parent);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A 12-point fixed-width font keeps the columns of the item texts aligned.
    font.setPointSize(12);
    list->setFont(font);
    list->setSelectionMode(mode);
    return list;
}

} // namespace

CDlgRecProgram::CDlgRecProgram(const quendal::ListRequest& request, QWidget* parent)
    : AnswerableDialog(parent), m_autorun(!request.multiple),
      m_label(new QLabel(QString::fromStdString(request.label), this)),
      m_multiList(makeList(QAbstractItemView::MultiSelection, this)),
      m_singleList(makeList(QAbstractItemView::SingleSelection, this)),
      m_status(new QLabel(QString::fromStdString(request.statusLine), this)) {
    setObjectName("CDlgRecProgram");
    setWindowTitle(QString::fromStdString(request.caption));
    for (const std::string& item : request.items)
        list()->addItem(QString::fromStdString(item));
    // Both lists are always built and laid out; only the one matching the request is visible.
    m_multiList->setVisible(!m_autorun);
    m_singleList->setVisible(m_autorun);
    m_status->setVisible(m_autorun || !request.statusLine.empty());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_multiList);
    layout->addWidget(m_singleList);
    layout->addWidget(m_status);
    layout->addWidget(okCancelButtons());
}

std::vector<int> CDlgRecProgram::selectedRows() const {
    std::vector<int> rows;
    const QListWidget* shown = list();
    // Rows come out in ascending order, and the result is empty when nothing is selected.
    for (int row = 0; row < shown->count(); ++row)
        if (shown->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

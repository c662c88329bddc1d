/*
 * Builds the search and replace dialog and passes its buttons on to a TextSearch, which keeps the
 * search state and history. Search and Replace convert the combo box text from display form with
 * Latin1Text. Both do nothing on an empty needle, and afterwards they refill the combo box from
 * the history. The replace row starts hidden: the first Replace click only reveals it, and Cancel
 * resets the search and hides the row and the dialog again.
 */
#include "documents/c_dlg_suchen.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "grid/latin1_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace quendal::gui {

namespace {
QString text(int id) {
    return QString::fromStdString(tr(id));
}
} // namespace

CDlgSuchen::CDlgSuchen(QWidget* editor, CellTable& grid, GridControl& control, Operator& op)
    : QDialog(editor), m_grid(grid), m_control(control), m_operator(op), m_editor(editor) {
    setModal(false);
    setWindowTitle(text(sid::SearchDialogTitle));

    auto* searchLabel = new QLabel(text(sid::SearchLabel), this);
    m_searchText = new QComboBox(this);
    m_searchText->setEditable(true);
    // Typed text is never added as an item; the list comes only from the history in showHistory.
    m_searchText->setInsertPolicy(QComboBox::NoInsert);
    m_searchText->setMinimumWidth(220);
    m_searchText->setObjectName("searchText");
    m_replaceLabel = new QLabel(text(sid::ReplaceLabel), this);
    m_replaceText = new QLineEdit(this);
    m_replaceText->setObjectName("replaceText");
    m_searchButton = new QPushButton(text(sid::SearchButton), this);
    m_searchButton->setDefault(true);
    m_replaceButton = new QPushButton(text(sid::ReplaceButton), this);
    auto* cancel = new QDialogButtonBox(QDialogButtonBox::Cancel, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(searchLabel, 0, 0);
    layout->addWidget(m_searchText, 0, 1);
    layout->addWidget(m_searchButton, 0, 2);
    layout->addWidget(m_replaceLabel, 1, 0);
    layout->addWidget(m_replaceText, 1, 1);
    layout->addWidget(m_replaceButton, 1, 2);
    layout->addWidget(cancel, 2, 2);
    m_replaceLabel->hide();
    m_replaceText->hide();

    // Every edit of the search text is reported; showHistory blocks this signal while it refills
    // the list.
    connect(m_searchText, &QComboBox::editTextChanged, this,
            [this] { m_search.searchTextEdited(); });
    connect(m_searchButton, &QPushButton::clicked, this, &CDlgSuchen::search);
    connect(m_replaceButton, &QPushButton::clicked, this, &CDlgSuchen::replace);
    connect(cancel, &QDialogButtonBox::rejected, this, &CDlgSuchen::reject);
}

void CDlgSuchen::showBesideEditor() {
    adjustSize();
    // adjustSize first, so width() is the final width. Example: an editor 600 wide at global x 100
    // gives a corner at x 700, and a 300-wide dialog moves to x 400.
    const QPoint topRight = m_editor->mapToGlobal(QPoint(m_editor->width(), 0));
    move(topRight.x() - width(), topRight.y());
    show();
    raise();
    activateWindow();
}

std::string CDlgSuchen::searchText() const {
    return Latin1Text::fromDisplay(m_searchText->currentText(), false);
}

void CDlgSuchen::showHistory() {
    // Clearing and refilling would change the edit text and emit editTextChanged; with signals
    // blocked, the typed text is restored afterwards without reporting an edit.
    const QSignalBlocker blocker(m_searchText);
    const QString current = m_searchText->currentText();
    m_searchText->clear();
    for (const std::string& entry : m_search.history)
        m_searchText->addItem(Latin1Text::toDisplay(entry, false));
    m_searchText->setEditText(current);
}

void CDlgSuchen::search() {
    const std::string needle = searchText();
    if (needle.empty())
        return;
    m_search.search(needle, m_grid, m_control, m_operator);
    showHistory();
}

void CDlgSuchen::replace() {
    // The first click only shows the replace field; replacing takes a second click.
    if (m_replaceText->isHidden()) {
        m_replaceLabel->show();
        m_replaceText->show();
        m_replaceText->setFocus();
        return;
    }
    const std::string needle = searchText();
    if (needle.empty())
        return;
    // Only the needle is checked, so an empty replacement text is passed on.
    m_search.replace(needle, Latin1Text::fromDisplay(m_replaceText->text(), false), m_grid,
                     m_control, m_operator);
    showHistory();
}

void CDlgSuchen::reject() {
    // The dialog is hidden, not destroyed, so the next search reuses it with a reset state.
    m_search.reset();
    m_replaceLabel->hide();
    m_replaceText->hide();
    hide();
}

} // namespace quendal::gui

/*
 * Shows a register document in a grid and passes keys, file commands and language changes to a
 * CRegisterView, which does the editing. Keys arrive through the grid's key hook. There handleKey
 * sorts them into the few commands the logic knows and ends an open cell edit for the row
 * commands. After a consumed key it fits the rows and scrolls to the table's focus cell. openFile
 * and openNew both end in afterOpen, and saving and closing first end any open cell edit.
 */
#include "documents/register_editor_widget.h"

#include "app/app_state.h"
#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/document_saver.h"
#include "documents/register_view.h"
#include "documents/save_path_dialog.h"
#include "grid/grid_view.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace quendal::gui {

RegisterEditorWidget::RegisterEditorWidget(Operator& op, AppState& state, QWidget* parent)
    : QWidget(parent), m_operator(op), m_state(state), m_table(2, 3),
      m_grid(new GridView(m_table, this)),
      m_logic(std::make_unique<CRegisterView>(m_document, m_table)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // The hook captures this; the destructor clears it before the grid is deleted.
    m_grid->keyHook = [this](QKeyEvent* event) { return handleKey(event); };
}

// The grid goes before the table it shows: the QWidget destructor would
// delete it only after the members, and it still paints while closing.
RegisterEditorWidget::~RegisterEditorWidget() {
    m_grid->keyHook = nullptr;
    delete m_grid;
}

bool RegisterEditorWidget::handleKey(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    CRegisterView::Key key = CRegisterView::Key::Other;
    // Ctrl+Y is checked first. Ctrl with Return or Enter inserts a row even when Shift is held
    // too, only an unmodified Return or Enter counts as Enter, and Shift+Enter stays Other.
    if (control && event->key() == Qt::Key_Y)
        key = CRegisterView::Key::DeleteRow;
    else if (control && enter)
        key = CRegisterView::Key::InsertRow;
    else if (enter && event->modifiers() == Qt::NoModifier)
        key = CRegisterView::Key::Enter;
    // Row commands move rows, so the open cell's text is committed first; Enter and other keys
    // leave the cell editor as it is.
    if (key != CRegisterView::Key::Other && key != CRegisterView::Key::Enter)
        m_grid->endEdit();
    const bool consumed = m_logic->handleKey(key);
    // Updated after every key, consumed or not.
    setWindowModified(m_document.isModified());
    // A consumed key may add or remove rows, so the rows are fitted again and the grid scrolls to
    // the table's focus cell.
    if (consumed) {
        m_grid->fitVisibleRows();
        m_grid->ensureVisible(m_table.focusRow(), m_table.focusColumn());
    }
    return consumed;
}

// Every column and 20 registers.
QSize RegisterEditorWidget::sizeHint() const {
    return m_grid->sizeShowing(m_grid->columnsWidth(), 20);
}

bool RegisterEditorWidget::openFile(const std::filesystem::path& path) {
    // On a failed load the operator sees the failure text, and the title and the grid stay
    // unchanged.
    if (!m_document.loadFile(path)) {
        m_operator.message(m_document.openFailureText(path), MessageIcon::Error);
        return false;
    }
    m_document.setTitle(path.filename().string(), m_state);
    m_logic->open(m_state);
    afterOpen();
    return true;
}

void RegisterEditorWidget::openNew(const std::string& title) {
    m_document.setTitle(title, m_state);
    m_logic->open(m_state);
    afterOpen();
}

void RegisterEditorWidget::afterOpen() {
    // Fixed widths from CRegisterView for the three columns, applied after the logic has filled
    // the table.
    for (int column = 0; column < 3; ++column)
        m_grid->setTableColumnWidth(column, CRegisterView::kColumnWidths[column]);
    setWindowTitle(QString::fromStdString(m_document.title()) + "[*]");
    setWindowModified(m_document.isModified());
    m_grid->fitVisibleRows();
    m_grid->setFocus();
}

void RegisterEditorWidget::closeEvent(QCloseEvent* event) {
    // The open cell edit must reach the document before confirmClose looks for changes; the event
    // is passed on, so the dialog accepts the close or ignores it.
    m_grid->endEdit();
    SavePathDialog::confirmClose(this, m_document, m_operator, "Register Dateien (*.are)",
                                 CRegisterDoc::Extension, event);
}

bool RegisterEditorWidget::saveAs(const std::filesystem::path& path) {
    // Ends the cell editor first, so the typed text is written too.
    m_grid->endEdit();
    const bool saved = DocumentSaver::save(m_document, path, m_operator);
    if (saved) {
        m_document.setTitle(path.filename().string());
        setWindowTitle(QString::fromStdString(m_document.title()) + "[*]");
    }
    // Runs whatever the outcome, so the mark shows the document's state after the attempt.
    setWindowModified(m_document.isModified());
    return saved;
}

void RegisterEditorWidget::changeEvent(QEvent* event) {
    // The logic's texts follow the new language; the base class still receives the event.
    if (event->type() == QEvent::LanguageChange)
        m_logic->retranslate();
    QWidget::changeEvent(event);
}

} // namespace quendal::gui

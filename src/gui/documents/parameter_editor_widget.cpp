/*
 * Shows a parameter document in a grid and passes the operator's keys, the context menu and the
 * file commands to a CParameterView, which does the editing on the document and the cell table.
 * The document, the table, the grid and the view object are built in that order: the grid shows
 * the table, and the view works on the document and the table together. openFile and openNew both
 * end in afterOpen, which sizes the columns and titles the window. Saving and closing first end
 * any open cell edit, so the typed text is in the table before the document is written or checked.
 */
#include "documents/parameter_editor_widget.h"

#include "app/app_state.h"
#include "app/operator.h"
#include "app/string_ids.h"
#include "documents/document_saver.h"
#include "documents/parameter_view.h"
#include "documents/save_path_dialog.h"
#include "grid/grid_view.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace quendal::gui {

ParameterEditorWidget::ParameterEditorWidget(Operator& op, AppState& state, Language language,
                                             QWidget* parent)
    : QWidget(parent), m_operator(op), m_state(state), m_language(language), m_table(1, 3),
      m_grid(new GridView(m_table, this)),
      m_logic(std::make_unique<CParameterView>(m_document, m_table)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // Every key the grid receives is reported to the logic and sets the window's modified mark,
    // whatever the key is; returning false means the key is never reported as consumed.
    m_grid->keyHook = [this](QKeyEvent*) {
        m_logic->keyPressed();
        setWindowModified(true);
        return false;
    };
    // The menu is built on each request rather than kept, so the enabled states of its entries
    // match the document at that moment.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            &ParameterEditorWidget::showContextMenu);
}

// The grid goes before the table it shows: the QWidget destructor would
// delete it only after the members, and it still paints while closing.
ParameterEditorWidget::~ParameterEditorWidget() {
    // The hook captures this, so it is cleared before the grid is deleted, and nothing can call
    // back into a half-destroyed editor.
    m_grid->keyHook = nullptr;
    delete m_grid;
}

// Every column and 20 parameters.
QSize ParameterEditorWidget::sizeHint() const {
    return m_grid->sizeShowing(m_grid->columnsWidth(), 20);
}

bool ParameterEditorWidget::openFile(const std::filesystem::path& path) {
    // On a failed load the operator sees the document's own failure text as an error, and the
    // title and the grid stay untouched.
    if (!m_document.loadFile(path)) {
        m_operator.message(m_document.openFailureText(path), MessageIcon::Error);
        return false;
    }
    m_document.setTitle(path.filename().string(), m_state);
    // afterOpen receives the logic's answer, so a refused open returns false before the window is
    // set up.
    return afterOpen(m_logic->open(m_state, m_state.controllerType, m_language, m_operator));
}

bool ParameterEditorWidget::openNew(const std::string& title) {
    m_document.setTitle(title, m_state);
    return afterOpen(m_logic->open(m_state, m_state.controllerType, m_language, m_operator));
}

bool ParameterEditorWidget::afterOpen(bool opened) {
    // When the logic refuses, the caller closes the window, so nothing of the window is prepared.
    if (!opened)
        return false;
    // Fixed widths from CParameterView, one for each of the three columns, applied only once the
    // table has been filled.
    for (int column = 0; column < 3; ++column)
        m_grid->setTableColumnWidth(column, CParameterView::kColumnWidths[column]);
    // "[*]" is Qt's placeholder for the modified mark, which setWindowModified turns on and off.
    setWindowTitle(QString::fromStdString(m_document.title()) + "[*]");
    setWindowModified(m_document.isModified());
    m_grid->fitVisibleRows();
    m_grid->setFocus();
    return true;
}

bool ParameterEditorWidget::saveAs(const std::filesystem::path& path) {
    // Ends an open cell editor first, so its text is in the table before the document is written.
    m_grid->endEdit();
    const bool saved = DocumentSaver::save(m_document, path, m_operator);
    if (saved) {
        // Only a successful save renames the window; after a failure the old title stays.
        m_document.setTitle(path.filename().string());
        setWindowTitle(QString::fromStdString(m_document.title()) + "[*]");
    }
    // Runs whatever the outcome, so the modified mark shows the document's state after the
    // attempt.
    setWindowModified(m_document.isModified());
    return saved;
}

void ParameterEditorWidget::closeEvent(QCloseEvent* event) {
    // The pending cell edit must reach the document before confirmClose checks whether there is
    // anything to save; the event is passed on, so the dialog accepts it or ignores it.
    m_grid->endEdit();
    SavePathDialog::confirmClose(this, m_document, m_operator, "Parameter Dateien (*.apa)",
                                 CParameterDoc::Extension, event);
}

void ParameterEditorWidget::addParameterSet() {
    m_grid->endEdit();
    m_logic->addParameterSet();
    // Adding a set adds rows, so the visible rows are fitted again.
    m_grid->fitVisibleRows();
    setWindowModified(m_document.isModified());
}

void ParameterEditorWidget::removeParameterSet() {
    m_grid->endEdit();
    m_logic->removeParameterSet();
    setWindowModified(m_document.isModified());
}

void ParameterEditorWidget::showContextMenu(const QPoint& position) {
    auto* menu = new QMenu(this);
    // Each popup deletes itself once it closes, so repeated right clicks leave no menus behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* add = menu->addAction(QString::fromStdString(quendal::tr(sid::AddParameterSet)),
                                   this, &ParameterEditorWidget::addParameterSet);
    add->setEnabled(m_logic->canAddParameterSet());
    QAction* remove = menu->addAction(QString::fromStdString(quendal::tr(sid::RemoveParameterSet)),
                                      this, &ParameterEditorWidget::removeParameterSet);
    remove->setEnabled(m_logic->canRemoveParameterSet());
    // The request position is taken in the grid's viewport, so it is mapped from there to the
    // screen.
    menu->popup(m_grid->viewport()->mapToGlobal(position));
}

void ParameterEditorWidget::changeEvent(QEvent* event) {
    // Only the logic's texts follow the switch here; the base class still receives the event.
    if (event->type() == QEvent::LanguageChange)
        m_logic->retranslate();
    QWidget::changeEvent(event);
}

} // namespace quendal::gui

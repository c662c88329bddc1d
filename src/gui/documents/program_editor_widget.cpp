/*
 * Hosts a program document in a grid and passes keys, grid edit signals, menu commands and file
 * operations to a CQuendalCommView, which edits the document and the cell table. After each step
 * that can change the document, refresh updates Undo and Redo and the window's modified mark, and
 * it emits modificationChanged only when that state flips. The logic is given the grid, so the
 * grid is built first. The destructor removes the search dialog, the key hook, the logic and the
 * grid in that order, before QWidget deletes the remaining children. openFile, openNew and
 * openReceived each fill the logic and then call afterOpen.
 */
#include "documents/program_editor_widget.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/c_dlg_suchen.h"
#include "documents/document_saver.h"
#include "documents/editor_font.h"
#include "documents/program_editor_actions.h"
#include "documents/quendal_comm_view.h"
#include "documents/save_path_dialog.h"
#include "grid/grid_view.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace quendal::gui {

namespace {

// Keys that change no text: pressing Shift+F5 to stop a program, moving
// through the lines or copying leave the program unmodified.
bool changesNoText(const QKeyEvent* event) {
    // Qt's key codes are consecutive inside these ranges: Escape to Backtab covers Escape, Tab and
    // Backtab; Pause to SysReq covers Pause, Print and SysReq; Home to ScrollLock covers the arrow
    // and page keys, the modifier keys and the lock keys. Backspace and Delete lie outside every
    // range, so they count as edits.
    const int key = event->key();
    if ((key >= Qt::Key_Escape && key <= Qt::Key_Backtab) || key == Qt::Key_Insert ||
        (key >= Qt::Key_Pause && key <= Qt::Key_SysReq) ||
        (key >= Qt::Key_Home && key <= Qt::Key_ScrollLock) ||
        (key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Menu || key == Qt::Key_AltGr)
        return true;
    // Of the Control shortcuts only Ctrl+C and Ctrl+A count as no edit; Ctrl+V or Ctrl+X fall
    // through and count as edits.
    return event->modifiers().testFlag(Qt::ControlModifier) &&
           (key == Qt::Key_C || key == Qt::Key_A);
}

} // namespace

ProgramEditorWidget::ProgramEditorWidget(Operator& op, ControllerType type, double displayScale,
                                         QWidget* parent)
    : QWidget(parent), m_operator(op), m_displayScale(displayScale), m_table(2, 3),
      m_grid(new GridView(m_table, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // Built after the grid because it keeps a reference to it, and before the actions because
    // their constructor asks this logic for the undo state.
    m_logic = std::make_unique<CQuendalCommView>(m_document, m_table, *m_grid, op, type);
    m_actions = new ProgramEditorActions(this);
    m_grid->setGridFont(editorFont());
    // The row header's width before the program fills the grid, so that
    // filling it need not measure row numbers for it.
    m_grid->setTableColumnWidth(0, CQuendalCommView::columnWidth(0, m_displayScale));

    connect(m_grid, &GridView::editStarted, this,
            [this](int row, int column) { m_logic->onBeginEdit(row, column); });
    // Leaving a cell can change the document, so refresh follows the logic's update.
    connect(m_grid, &GridView::editEnded, this, [this](int row, int column) {
        m_logic->onEndEdit(row, column);
        refresh();
    });
    // A paste is counted as a change here directly, without asking the logic.
    connect(m_grid, &GridView::cellsPasted, this, [this] {
        m_document.setModified(true);
        refresh();
    });
    // Reads the shared font settings again and applies them to the grid.
    connect(m_grid, &GridView::fontChangeRequested, this,
            [this] { m_grid->setGridFont(editorFont()); });
    m_grid->keyHook = [this](QKeyEvent* event) {
        // Only Return or Enter with no modifier counts as Enter; Shift+Enter, for example, is
        // classed as Other.
        const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           event->modifiers() == Qt::NoModifier;
        CQuendalCommView::Key key = CQuendalCommView::Key::Other;
        if (enter)
            key = CQuendalCommView::Key::Enter;
        else if (changesNoText(event))
            key = CQuendalCommView::Key::NoEdit;
        // The logic decides whether the grid should still handle the key; refresh runs after every
        // key, consumed or not.
        const bool consumed = m_logic->keyDown(key);
        refresh();
        return consumed;
    };
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu* menu = m_actions->createContextMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    // The default asks with the program file filter and extension; since this is a public member,
    // a caller can replace it.
    askSavePath = [this] {
        return SavePathDialog::ask(this, m_document.title(), "Programm Dateien (*.apr)",
                                   CQuendalCommDoc::Extension);
    };
}

ProgramEditorWidget::~ProgramEditorWidget() {
    // The dialog and the grid work on members that die before QWidget deletes its children.
    delete m_search;
    // The hook captures this, so it is cleared before the grid goes and no key can reach the logic
    // during destruction.
    m_grid->keyHook = nullptr;
    // The logic holds a reference to the grid, so it is released before the grid is deleted.
    m_logic.reset();
    delete m_grid;
}

QFont ProgramEditorWidget::editorFont() {
    const EditorFont& shared = EditorFont::shared();
    QFont font(QString::fromStdString(shared.editorFontName));
    font.setStyleHint(QFont::TypeWriter);
    // The shared size is in tenths of a point: a stored 100 gives 10.0 pt.
    font.setPointSizeF(shared.editorFontSize / 10.0);
    // The fallback applies only when the name is exactly "Courier" and the font Qt resolved is not
    // fixed pitch; any other name keeps whatever Qt resolves.
    if (!QFontInfo(font).fixedPitch() && shared.editorFontName == "Courier") {
        // No Courier here: take the desktop's fixed-pitch font in the same size.
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(shared.editorFontSize / 10.0);
    }
    return font;
}

void ProgramEditorWidget::afterOpen() {
    // Unlike the row header set in the constructor, all three columns now get their widths scaled
    // by the display scale.
    for (int column = 0; column < 3; ++column)
        m_grid->setTableColumnWidth(column, CQuendalCommView::columnWidth(column, m_displayScale));
    setWindowTitle(QString::fromStdString(m_document.title()) + "[*]");
    m_grid->fitVisibleRows();
    m_grid->setFocus();
    // A document that opens modified already sends modificationChanged here, because the last
    // state starts as false.
    refresh();
}

// About 80 characters of the editor's font and 25 lines.
QSize ProgramEditorWidget::sizeHint() const {
    // Eighty times the width of a '0' in the grid's font: at 8 px per digit the grid is 640 px
    // wide.
    return m_grid->sizeShowing(
        80 * QFontMetrics(m_grid->font()).horizontalAdvance(QLatin1Char('0')), 25);
}

bool ProgramEditorWidget::openFile(const std::filesystem::path& path) {
    // On a failed load the operator sees the document's failure text, and the grid stays empty.
    if (!m_document.loadFile(path)) {
        m_operator.message(m_document.openFailureText(path), MessageIcon::Error);
        return false;
    }
    m_document.setTitle(path.filename().string());
    m_logic->openFromDocument();
    afterOpen();
    return true;
}

void ProgramEditorWidget::openNew(const std::string& title) {
    m_document.setTitle(title);
    m_logic->openFromDocument();
    afterOpen();
}

void ProgramEditorWidget::openReceived(const std::vector<std::string>& receivedLines,
                                       const std::string& transferName) {
    m_document.setTitle(transferName, true, transferName);
    m_logic->openReceived(receivedLines);
    afterOpen();
}

bool ProgramEditorWidget::saveAs(const std::filesystem::path& path) {
    m_grid->endEdit();
    const bool saved = DocumentSaver::save(m_document, path, m_operator);
    if (saved) {
        m_document.setTitle(path.filename().string());
        setWindowTitle(QString::fromStdString(m_document.title()) + "[*]");
    }
    // Runs after a failed save too, so the modified mark and the signal stay in step with the
    // document.
    refresh();
    return saved;
}

bool ProgramEditorWidget::save() {
    std::optional<std::filesystem::path> path = m_document.path();
    // An empty path means the program has no file yet; without an asker, or after a cancelled
    // dialog, path is empty and save returns false without writing.
    if (path->empty())
        path = askSavePath ? askSavePath() : std::nullopt;
    return path && saveAs(*path);
}

bool ProgramEditorWidget::confirmClose() {
    // The open cell edit must reach the document before it is checked for changes.
    m_grid->endEdit();
    const bool mayClose = DocumentSaver::confirmClose(m_document, m_operator, askSavePath);
    // A save during the confirmation can clear the modified state, so the window mark and the
    // signal are updated.
    refresh();
    return mayClose;
}

void ProgramEditorWidget::closeEvent(QCloseEvent* event) {
    if (confirmClose()) {
        // Sent only once closing is agreed, and before the event is accepted.
        emit closing();
        event->accept();
    }
    else
        event->ignore();
}

void ProgramEditorWidget::changeEvent(QEvent* event) {
    // Both the action texts and the logic's texts follow the new language.
    if (event->type() == QEvent::LanguageChange) {
        m_actions->retranslate();
        m_logic->retranslate();
    }
    QWidget::changeEvent(event);
}

void ProgramEditorWidget::refresh() {
    m_actions->updateEnabled();
    const bool modified = m_document.isModified();
    setWindowModified(modified);
    // Listeners hear only the flips: saving twice in a row emits once.
    if (modified != m_lastModified) {
        m_lastModified = modified;
        emit modificationChanged(modified);
    }
}

void ProgramEditorWidget::undo() {
    m_logic->undo();
    refresh();
}

void ProgramEditorWidget::redo() {
    m_logic->redo();
    refresh();
}

void ProgramEditorWidget::insertRow() {
    m_logic->insertRow();
    refresh();
}

void ProgramEditorWidget::deleteRow() {
    m_logic->deleteRow();
    refresh();
}

void ProgramEditorWidget::showSearch() {
    // Created on first use and then kept; a replacement inside the dialog marks the document
    // modified because it writes to the table directly. The destructor deletes it.
    if (!m_search) {
        m_search = new CDlgSuchen(this, m_table, *m_grid, m_operator);
        m_search->state().cellReplaced = [this] {
            m_document.setModified(true);
            refresh();
        };
    }
    m_search->showBesideEditor();
}

void ProgramEditorWidget::chooseFont() {
    bool ok = false;
    // The dialog starts from the grid's current font; when it is cancelled, nothing changes.
    const QFont chosen = QFontDialog::getFont(&ok, m_grid->font(), this);
    if (ok)
        m_logic->changeFont(chosen.family().toStdString(),
                            static_cast<int>(chosen.pointSizeF() * 10 + 0.5));
}

void ProgramEditorWidget::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Prints only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        m_grid->print(&printer);
}

} // namespace quendal::gui

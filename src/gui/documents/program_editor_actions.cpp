/*
 * Builds one QAction for each editing command of a program editor and connects each one to a slot
 * of the editor or of its grid. Actions created through add are stored by command id, carry that
 * id in data() and are added to the editor. The print, preview and PDF actions are kept in their
 * own members instead. Every action keeps the string id of its text in a property, which
 * retranslate reads back after a language switch. The menu builders only arrange these shared
 * actions, so the same action appears in the menu bar and in the context menu, and updateEnabled
 * sets Undo and Redo from the editor's logic.
 */
#include "documents/program_editor_actions.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "grid/grid_view.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace quendal::gui {

// Parented to the editor, so the actions are deleted together with the editor.
ProgramEditorActions::ProgramEditorActions(ProgramEditorWidget* editor)
    : QObject(editor), m_editor(editor) {
    // Setting the shortcuts in add, together with adding the action to the editor, makes them work
    // while the focus is inside the editor, whether or not a menu shows the action.
    add(Undo, sid::MenuUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    add(Redo, sid::MenuRedo);
    add(Search, sid::MenuSearch, {QKeySequence(Qt::CTRL | Qt::Key_F)});
    add(Font, sid::MenuFont);
    add(DeleteRow, sid::MenuDeleteRow, {QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Insert Row answers both the main Return key and the keypad Enter.
    add(InsertRow, sid::MenuInsertRow,
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    add(SelectAll, sid::MenuSelectAll);
    add(Cut, sid::MenuCut);
    add(Copy, sid::MenuCopy);
    add(Paste, sid::MenuPaste);

    connect(action(Undo), &QAction::triggered, editor, &ProgramEditorWidget::undo);
    connect(action(Redo), &QAction::triggered, editor, &ProgramEditorWidget::redo);
    connect(action(Search), &QAction::triggered, editor, &ProgramEditorWidget::showSearch);
    connect(action(Font), &QAction::triggered, editor, &ProgramEditorWidget::chooseFont);
    connect(action(DeleteRow), &QAction::triggered, editor, &ProgramEditorWidget::deleteRow);
    connect(action(InsertRow), &QAction::triggered, editor, &ProgramEditorWidget::insertRow);
    GridView* grid = editor->grid();
    connect(action(SelectAll), &QAction::triggered, grid, [grid] { grid->selectAll(); });
    connect(action(Cut), &QAction::triggered, grid, &GridView::cut);
    connect(action(Copy), &QAction::triggered, grid, &GridView::copy);
    connect(action(Paste), &QAction::triggered, grid, &GridView::paste);

    m_print = textAction(sid::MenuPrint);
    // The platform's standard print key sequence, limited like the others to the editor and its
    // children.
    m_print->setShortcut(QKeySequence::Print);
    m_print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_print, &QAction::triggered, editor, &ProgramEditorWidget::print);
    m_preview = textAction(sid::MenuPrintPreview);
    connect(m_preview, &QAction::triggered, grid, &GridView::printPreview);
    m_pdf = textAction(sid::MenuExportPdf);
    connect(m_pdf, &QAction::triggered, editor, [editor, grid] {
        const QString name =
            QFileDialog::getSaveFileName(editor, QString(), QString(), "PDF (*.pdf)");
        // An empty name means the operator cancelled the dialog, so nothing is exported.
        if (!name.isEmpty())
            grid->exportPdf(name);
    });
    // The editor's logic must already exist here, because this call reads its undo and redo
    // histories.
    updateEnabled();
}

namespace {
// The string id an action's text comes from, kept for a language switch.
constexpr const char* kTextId = "textId";
} // namespace

QAction* ProgramEditorActions::textAction(int textId) {
    // The text is translated now, and the id is stored as a dynamic property so retranslate can
    // look it up again.
    auto* a = new QAction(QString::fromStdString(quendal::tr(textId)), this);
    a->setProperty(kTextId, textId);
    return a;
}

void ProgramEditorActions::retranslate() {
    // Only direct children are searched; an action without the property is left unchanged.
    for (QAction* a : findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (const QVariant id = a->property(kTextId); id.isValid())
            a->setText(QString::fromStdString(quendal::tr(id.toInt())));
}

QAction* ProgramEditorActions::add(Command command, int textId, const QList<QKeySequence>& keys) {
    QAction* a = textAction(textId);
    // The command id goes into data() so that a receiver of the action can tell which command it
    // is; storing the same command twice replaces the entry in the map.
    a->setData(static_cast<int>(command));
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_editor->addAction(a);
    m_actions[command] = a;
    return a;
}

QMenu* ProgramEditorActions::createEditMenu(QWidget* parent) const {
    // Each call makes a new menu owned by `parent`; the actions themselves still belong to this
    // object.
    auto* menu = new QMenu(QString::fromStdString(quendal::tr(sid::MenuEdit)), parent);
    menu->addAction(action(Undo));
    menu->addAction(action(Redo));
    menu->addSeparator();
    menu->addAction(action(Cut));
    menu->addAction(action(Copy));
    menu->addAction(action(Paste));
    menu->addAction(action(SelectAll));
    menu->addSeparator();
    menu->addAction(action(DeleteRow));
    menu->addAction(action(InsertRow));
    menu->addSeparator();
    menu->addAction(action(Search));
    // Undo and Redo are checked again each time the menu opens, so their states are never older
    // than the last opening.
    connect(menu, &QMenu::aboutToShow, this, &ProgramEditorActions::updateEnabled);
    return menu;
}

QMenu* ProgramEditorActions::createViewMenu(QWidget* parent) const {
    auto* menu = new QMenu(QString::fromStdString(quendal::tr(sid::MenuView)), parent);
    menu->addAction(action(Font));
    menu->addSeparator();
    menu->addAction(m_print);
    menu->addAction(m_preview);
    menu->addAction(m_pdf);
    return menu;
}

QMenu* ProgramEditorActions::createContextMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    menu->addAction(action(SelectAll));
    menu->addAction(action(Search));
    menu->addSeparator();
    menu->addAction(action(Cut));
    menu->addAction(action(Copy));
    menu->addAction(action(Paste));
    menu->addSeparator();
    menu->addAction(action(DeleteRow));
    menu->addAction(action(InsertRow));
    return menu;
}

void ProgramEditorActions::updateEnabled() {
    // Both states come from the editor's logic, which keeps the undo and redo histories.
    action(Undo)->setEnabled(m_editor->logic().canUndo());
    action(Redo)->setEnabled(m_editor->logic().canRedo());
}

} // namespace quendal::gui

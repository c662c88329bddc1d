#pragma once

#include <QObject>

#include <map>

class QAction;
class QMenu;
class QWidget;

namespace quendal::gui {

class ProgramEditorWidget;

// The editing commands of a program editor (its Edit and View menus, the
// context menu and the accelerators), as actions the main window can put in
// its menu bar while the editor is active. Each action carries its command
// id in data().
class ProgramEditorActions : public QObject {
    Q_OBJECT
public:
    enum Command : int {
        Undo = 57643,
        Redo = 57644,
        Search = 32876,
        Font = 32895,
        DeleteRow = 32932,
        InsertRow = 33036,
        SelectAll = 32926,
        Cut = 57635,
        Copy = 57634,
        Paste = 57637,
    };

    explicit ProgramEditorActions(ProgramEditorWidget* editor);

    QAction* action(Command command) const { return m_actions.at(command); }
    QAction* printAction() const { return m_print; }
    QAction* printPreviewAction() const { return m_preview; }
    QAction* exportPdfAction() const { return m_pdf; }

    // New menus with the editor's commands, owned by `parent`.
    QMenu* createEditMenu(QWidget* parent) const;
    QMenu* createViewMenu(QWidget* parent) const;
    QMenu* createContextMenu(
        QWidget* parent) const; // Select all, Search, Cut, Copy, Paste, Delete Row, Insert Row

    // Enables Undo and Redo as the histories allow.
    void updateEnabled();
    // Texts in the current interface language, after a language switch.
    void retranslate();

private:
    QAction* add(Command command, int textId, const QList<QKeySequence>& keys = {});
    QAction* textAction(int textId);

    ProgramEditorWidget* m_editor;
    std::map<int, QAction*> m_actions;
    QAction* m_print;
    QAction* m_preview;
    QAction* m_pdf;
};

} // namespace quendal::gui

/*
 * Plugs program editors into the main window. The constructor registers the ".apr" document type
 * and the file and editing commands with the frame; each command acts on the active MDI sub-window
 * when it holds a ProgramEditorWidget. addEditor builds an editor in a new sub-window that deletes
 * itself on close, and open and createNew then fill it and show it. The object is parented to the
 * frame, so it lives as long as the frame.
 */
#include "app/program_documents.h"

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/quendal_comm_app.h"
#include "documents/program_editor_actions.h"
#include "documents/program_editor_widget.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

using quendal::gui::ProgramEditorActions;
using quendal::gui::ProgramEditorWidget;

ProgramDocuments::ProgramDocuments(CQuendalCommApp& app, CMainFrame& frame)
    : QObject(&frame), m_app(app), m_frame(frame) {
    app.documentTypes().add({"Programm", ".apr", "Programm Dateien (*.apr)",
                             [this](const std::filesystem::path& file) { return open(file); }});
    // Save, Save As, Print and the editing commands stay disabled unless the active sub-window is
    // a program editor.
    auto hasEditor = [this] { return activeEditor() != nullptr; };
    frame.registerCommand(quendal::cmd::NewProgram, [this] { createNew(); });
    frame.registerCommand(quendal::cmd::FileSave, [this] { activeEditor()->save(); }, hasEditor);
    frame.registerCommand(
        quendal::cmd::FileSaveAs,
        [this] {
            ProgramEditorWidget* editor = activeEditor();
            const QString file = QFileDialog::getSaveFileName(&m_frame, QString(), QString(),
                                                              "Programm Dateien (*.apr)");
            // An empty name means the dialog was cancelled, so nothing is saved.
            if (!file.isEmpty())
                editor->saveAs(file.toStdString());
        },
        hasEditor);
    frame.registerCommand(quendal::cmd::FilePrint, [this] { activeEditor()->print(); }, hasEditor);
    for (int id : {ProgramEditorActions::Undo, ProgramEditorActions::Redo, ProgramEditorActions::Search,
                   ProgramEditorActions::Font, ProgramEditorActions::DeleteRow,
                   ProgramEditorActions::InsertRow, ProgramEditorActions::Cut,
                   ProgramEditorActions::Copy, ProgramEditorActions::Paste})
        registerEditingCommand(id);
}

void ProgramDocuments::registerEditingCommand(int id) {
    // The editor's action enum values double as the frame's command ids, so the cast maps one onto
    // the other.
    const auto command = static_cast<ProgramEditorActions::Command>(id);
    m_frame.registerCommand(
        id, [this, command] { activeEditor()->actions()->action(command)->trigger(); },
        [this, command] {
            ProgramEditorWidget* editor = activeEditor();
            return editor && editor->actions()->action(command)->isEnabled();
        });
}

ProgramEditorWidget* ProgramDocuments::activeEditor() const {
    QMdiSubWindow* active = m_frame.mdiArea()->activeSubWindow();
    return active ? qobject_cast<ProgramEditorWidget*>(active->widget()) : nullptr;
}

ProgramEditorWidget* ProgramDocuments::addEditor() {
    auto* editor = new ProgramEditorWidget(m_app.op(), m_app.state().controllerType,
                                           m_app.state().displayScale);
    QMdiSubWindow* sub = m_frame.mdiArea()->addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The sub-window caption follows every change of the editor's title.
    connect(editor, &QWidget::windowTitleChanged, sub, &QMdiSubWindow::setWindowTitle);
    return editor;
}

bool ProgramDocuments::open(const std::filesystem::path& file) {
    ProgramEditorWidget* editor = addEditor();
    // On a failed read the empty sub-window leaves the area and the editor is deleted later, so no
    // blank window stays; the caller gets false.
    if (!editor->openFile(file)) {
        m_frame.mdiArea()->removeSubWindow(editor);
        editor->deleteLater();
        return false;
    }
    editor->parentWidget()->show();
    return true;
}

ProgramEditorWidget* ProgramDocuments::createNew() {
    ProgramEditorWidget* editor = addEditor();
    // Untitled names count up per ProgramDocuments: first "Programm1", then "Programm2"; the
    // counter never goes back, even after a window closes.
    editor->openNew("Programm" + std::to_string(++m_untitled));
    editor->parentWidget()->show();
    return editor;
}

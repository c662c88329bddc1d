/*
 * Manages the editor windows of the four document kinds in the main frame's MDI area. Each Kind
 * bundles a name, extension, filter, new-command and lambdas that create the editor and open,
 * start, save or locate its file, so the rest of the code treats every kind alike. The constructor
 * registers each kind with the application's document types and the frame's commands. Each window
 * carries its kind's index in the "documentKind" property, which activeDocument() and open() read
 * back. Received programs go straight into a new program editor.
 */
#include "app/document_windows.h"

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/quendal_comm_app.h"
#include "documents/document_saver.h"
#include "documents/parameter_editor_widget.h"
#include "documents/program_editor_actions.h"
#include "documents/program_editor_widget.h"
#include "documents/register_editor_widget.h"
#include "motion/c_motion_creator.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

using quendal::gui::ParameterEditorWidget;
using quendal::gui::CMotionCreator;
using quendal::gui::ProgramEditorActions;
using quendal::gui::ProgramEditorWidget;
using quendal::gui::RegisterEditorWidget;

namespace {

// The typed editor behind a window of a kind, for the kind's lambdas.
template <typename Editor> Editor* as(QWidget* widget) {
    // The cast is unchecked: it relies on a kind's lambdas being called only with an editor that
    // the same kind's create() made.
    return static_cast<Editor*>(widget);
}

ProgramEditorWidget* programEditor(QWidget* widget) {
    // qobject_cast yields null for windows that are not program editors, which the command
    // predicates test for.
    return qobject_cast<ProgramEditorWidget*>(widget);
}

} // namespace

DocumentWindows::DocumentWindows(CQuendalCommApp& app, CMainFrame& frame)
    : QObject(&frame), m_app(app), m_frame(frame) {
    addKinds(); // reserves its room: the openers below keep pointers to the kinds
    // The opener captures the kind by reference, so files opened through the document types reach
    // open() with that kind.
    for (Kind& kind : m_kinds)
        app.documentTypes().add(
            {kind.name, kind.extension, kind.filter,
             [this, &kind](const std::filesystem::path& file) { return open(kind, file); }});
    registerCommands();
}

void DocumentWindows::addKinds() {
    CQuendalCommApp& app = m_app;
    m_kinds.reserve(4);
    // Order matters: openReceivedProgram() takes the first kind as the program kind, and a
    // window's property index is its kind's position here.
    m_kinds.push_back(
        {"Programm", ".apr", "Programm Dateien (*.apr)", quendal::cmd::NewProgram,
         [&app] {
             return new ProgramEditorWidget(app.op(), app.state().controllerType,
                                            app.state().displayScale);
         },
         [](QWidget* w, const std::filesystem::path& p) {
             return as<ProgramEditorWidget>(w)->openFile(p);
         },
         [](QWidget* w, const std::string& title) {
             // openNew of the program and register editors returns nothing, so their lambdas
             // report success.
             as<ProgramEditorWidget>(w)->openNew(title);
             return true;
         },
         [](QWidget* w, const std::filesystem::path& p) {
             return as<ProgramEditorWidget>(w)->saveAs(p);
         },
         [](QWidget* w) { return as<ProgramEditorWidget>(w)->document().path(); }});
    m_kinds.push_back(
        {"Parameter", ".apa", "Parameter Dateien (*.apa)", quendal::cmd::NewParameter,
         [&app] { return new ParameterEditorWidget(app.op(), app.state(), app.language()); },
         [](QWidget* w, const std::filesystem::path& p) {
             return as<ParameterEditorWidget>(w)->openFile(p);
         },
         [](QWidget* w, const std::string& title) { return as<ParameterEditorWidget>(w)->openNew(title); },
         [](QWidget* w, const std::filesystem::path& p) {
             return as<ParameterEditorWidget>(w)->saveAs(p);
         },
         [](QWidget* w) { return as<ParameterEditorWidget>(w)->document().path(); }});
    m_kinds.push_back(
        {"Register", ".are", "Register Dateien (*.are)", quendal::cmd::NewRegister,
         [&app] { return new RegisterEditorWidget(app.op(), app.state()); },
         [](QWidget* w, const std::filesystem::path& p) {
             return as<RegisterEditorWidget>(w)->openFile(p);
         },
         [](QWidget* w, const std::string& title) {
             as<RegisterEditorWidget>(w)->openNew(title);
             return true;
         },
         [](QWidget* w, const std::filesystem::path& p) {
             return as<RegisterEditorWidget>(w)->saveAs(p);
         },
         [](QWidget* w) { return as<RegisterEditorWidget>(w)->document().path(); }});
    m_kinds.push_back(
        {"Motion", ".mcf", "Motion Creator (*.mcf)", quendal::cmd::NewMotionCreator,
         [this, &app] {
             return new CMotionCreator({app.link(), app.state(), app.settings().store(), app.op(),
                                        [this] { return openReceivedProgram(); }});
         },
         [](QWidget* w, const std::filesystem::path& p) {
             return as<CMotionCreator>(w)->openFile(p);
         },
         [](QWidget* w, const std::string& title) { return as<CMotionCreator>(w)->openNew(title); },
         [](QWidget* w, const std::filesystem::path& p) {
             return as<CMotionCreator>(w)->saveAs(p);
         },
         [](QWidget* w) { return as<CMotionCreator>(w)->document().pathName(); }});
}

void DocumentWindows::registerCommands() {
    // Save and Save As are enabled only while a window of a known kind is active; Print is enabled
    // only for a program editor.
    auto hasDocument = [this] { return activeDocument() != nullptr; };
    for (Kind& kind : m_kinds)
        m_frame.registerCommand(kind.newCommand, [this, &kind] { createNew(kind); });
    m_frame.registerCommand(
        quendal::cmd::FileSave, [this] { save(false); }, hasDocument);
    m_frame.registerCommand(
        quendal::cmd::FileSaveAs, [this] { save(true); }, hasDocument);
    m_frame.registerCommand(
        quendal::cmd::FilePrint, [this] { programEditor(activeDocument())->print(); },
        [this] { return programEditor(activeDocument()) != nullptr; });
    // The editing commands are forwarded to the active program editor's own actions.
    for (int id :
         {ProgramEditorActions::Undo, ProgramEditorActions::Redo, ProgramEditorActions::Search,
          ProgramEditorActions::Font, ProgramEditorActions::DeleteRow,
          ProgramEditorActions::InsertRow, ProgramEditorActions::Cut, ProgramEditorActions::Copy,
          ProgramEditorActions::Paste})
        registerEditingCommand(id);
}

void DocumentWindows::registerEditingCommand(int id) {
    const auto command = static_cast<ProgramEditorActions::Command>(id);
    m_frame.registerCommand(
        id,
        [this, command] { programEditor(activeDocument())->actions()->action(command)->trigger(); },
        [this, command] {
            ProgramEditorWidget* editor = programEditor(activeDocument());
            // Enabled only when a program editor is active and its own action is enabled.
            return editor && editor->actions()->action(command)->isEnabled();
        });
}

QWidget* DocumentWindows::activeDocument(const Kind** kind) const {
    QMdiSubWindow* active = m_frame.mdiArea()->activeSubWindow();
    if (!active)
        return nullptr;
    // Sub-windows without the property were not made by addWindow() and count as no document.
    const QVariant index = active->property("documentKind");
    if (!index.isValid())
        return nullptr;
    if (kind)
        *kind = &m_kinds[index.toUInt()];
    return active->widget();
}

QWidget* DocumentWindows::addWindow(Kind& kind) {
    QWidget* editor = kind.create();
    QMdiSubWindow* sub = m_frame.mdiArea()->addSubWindow(editor);
    // WA_DeleteOnClose frees the sub-window and its editor when the window is closed.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The kind's index is its offset in m_kinds, which stays valid because m_kinds is filled once
    // by addKinds().
    sub->setProperty("documentKind", static_cast<unsigned>(&kind - m_kinds.data()));
    connect(editor, &QWidget::windowTitleChanged, sub, &QMdiSubWindow::setWindowTitle);
    return editor;
}

bool DocumentWindows::open(Kind& kind, const std::filesystem::path& file) {
    // A file open already is shown, not opened a second time: two editors
    // of one file would overwrite each other's changes on saving.
    for (QMdiSubWindow* sub : m_frame.mdiArea()->subWindowList()) {
        const QVariant index = sub->property("documentKind");
        // With the error_code overload, equivalent() returns false instead of throwing when a path
        // does not exist, such as the empty path of an untitled document.
        std::error_code error;
        if (index.isValid() && &m_kinds[index.toUInt()] == &kind &&
            std::filesystem::equivalent(kind.currentPath(sub->widget()), file, error)) {
            m_frame.mdiArea()->setActiveSubWindow(sub);
            return true;
        }
    }
    QWidget* editor = addWindow(kind);
    // A file that fails to open takes its half-built window with it.
    if (!kind.openFile(editor, file)) {
        discardWindow(editor);
        return false;
    }
    m_frame.showNewWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    return true;
}

void DocumentWindows::discardWindow(QWidget* editor) {
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    // The editor leaves the area first; deleteLater defers both deletions to the event loop, so
    // callers further up the stack may still touch the editor.
    m_frame.mdiArea()->removeSubWindow(editor);
    editor->deleteLater();
    if (sub)
        sub->deleteLater();
}

QWidget* DocumentWindows::createNew(Kind& kind) {
    QWidget* editor = addWindow(kind);
    // Titles count per kind from 1, so the first new program is "Programm1", and a failed openNew
    // does not use up the number.
    if (!kind.openNew(editor, kind.name + std::to_string(kind.untitled + 1))) {
        discardWindow(editor);
        return nullptr;
    }
    ++kind.untitled;
    m_frame.showNewWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    return editor;
}

QWidget* DocumentWindows::createNew(int newCommand) {
    for (Kind& kind : m_kinds)
        if (kind.newCommand == newCommand)
            return createNew(kind);
    // Null when no kind has that new-command.
    return nullptr;
}

QWidget* DocumentWindows::openReceivedProgram() {
    quendal::AppState& state = m_app.state();
    // The first kind is the program kind. This window bypasses openNew, so it uses no untitled
    // number.
    auto* editor = static_cast<ProgramEditorWidget*>(addWindow(m_kinds.front()));
    editor->openReceived(state.receivedLines, state.transferName);
    // The flag is cleared once the received lines are in the editor.
    state.programReceived = false;
    m_frame.showNewWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    return editor;
}

void DocumentWindows::save(bool askForName) {
    const Kind* kind = nullptr;
    QWidget* editor = activeDocument(&kind);
    if (!editor)
        return;
    if (!askForName) {
        // Plain Save of a program editor is left to the editor's own save(), and its path is
        // remembered only when that succeeds.
        if (ProgramEditorWidget* program = programEditor(editor)) {
            if (program->save())
                rememberSaved(kind->currentPath(editor));
            return;
        }
    }
    std::filesystem::path file = kind->currentPath(editor);
    // Other kinds ask for a name on Save As or when the document has no file yet; an empty choice
    // cancels.
    if (askForName || file.empty()) {
        const QString chosen =
            QFileDialog::getSaveFileName(&m_frame, QString(), QString::fromStdString(file.string()),
                                         QString::fromStdString(kind->filter));
        if (chosen.isEmpty())
            return;
        // encodeName gives the local 8-bit file name, which then goes through withDefaultExtension
        // with the kind's extension.
        file = quendal::DocumentSaver::withDefaultExtension(
            QFile::encodeName(chosen).toStdString(), kind->extension);
    }
    if (kind->saveAs(editor, file))
        rememberSaved(file);
}

// A saved file joins the recent-file list, as an opened one does.
void DocumentWindows::rememberSaved(const std::filesystem::path& file) {
    // The path goes through decodeName and QFileInfo to become absolute before it joins the list.
    m_app.recentFiles().add(
        QFileInfo(QFile::decodeName(file.string().c_str())).absoluteFilePath().toStdString());
}

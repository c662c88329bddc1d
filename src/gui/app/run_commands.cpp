/*
 * Routes the Program menu to the EditorRunControl of a program editor. The constructor listens for
 * MDI subwindow activation and attaches a run control to each program editor as it becomes active.
 * It then registers each command as an action paired with an enabled check. Both halves look up
 * target() when called, so a command follows the running program from editor to editor. The
 * enabled check of Start also greys or enables the whole Program menu.
 */
#include "app/run_commands.h"

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/quendal_comm_app.h"
#include "documents/editor_run_control.h"
#include "documents/program_editor_widget.h"
#include "documents/run_control.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <functional>

using quendal::gui::EditorRunControl;
using quendal::gui::ProgramEditorWidget;

namespace {
// Position of the Program menu in the menu bar.
constexpr int kExecuteMenu = 5;
} // namespace

RunCommands::RunCommands(CQuendalCommApp& app, CMainFrame& frame)
    : QObject(&frame), m_app(app), m_frame(frame) {
    connect(frame.mdiArea(), &QMdiArea::subWindowActivated, this,
            &RunCommands::attachToActiveEditor);
    registerCommands();
    frame.action(quendal::cmd::ProgramStart)->setShortcut(QKeySequence(Qt::Key_F5));
    frame.action(quendal::cmd::ProgramExit)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    frame.action(quendal::cmd::ProgramSingleStep)->setShortcut(QKeySequence(Qt::Key_F10));
}

// Returns early when the active subwindow is not a program editor or already has its run control,
// so repeated activations never add a second one. The new control has the editor as its QObject
// parent and is destroyed with it; its callback refreshes the command states.
void RunCommands::attachToActiveEditor() {
    QMdiSubWindow* active = m_frame.mdiArea()->activeSubWindow();
    auto* editor = active ? qobject_cast<ProgramEditorWidget*>(active->widget()) : nullptr;
    if (!editor || EditorRunControl::of(editor))
        return;
    new EditorRunControl(*editor, m_app.link(), m_app.op(), m_app.state(),
                         m_app.state().displayScale, [this] { m_frame.updateCommandStates(); });
}

// Attaches first, so a command still finds a control for an editor that has not yet had its
// activation handled; null when no subwindow is active or its widget is no program editor.
EditorRunControl* RunCommands::activeEditor() {
    attachToActiveEditor();
    QMdiSubWindow* active = m_frame.mdiArea()->activeSubWindow();
    return active ? EditorRunControl::of(active->widget()) : nullptr;
}

// The running editor is searched for only while a program runs. A runningFrame that no subwindow
// shows any more falls back to the active editor. Example: a program running in editor A while
// editor B is active sends Stop to A.
EditorRunControl* RunCommands::target() {
    const quendal::AppState& state = m_app.state();
    if (state.programRunning && state.runningFrame)
        for (QMdiSubWindow* sub : m_frame.mdiArea()->subWindowList())
            if (sub->widget() == state.runningFrame)
                return EditorRunControl::of(sub->widget());
    return activeEditor();
}

// Menu-bar action 5 stands for the Program menu; with fewer menus nothing happens, and setEnabled
// is called only when the state changes.
void RunCommands::updateExecuteMenu(bool enabled) {
    const QList<QAction*> menus = m_frame.menuBar()->actions();
    if (menus.size() > kExecuteMenu && menus[kExecuteMenu]->isEnabled() != enabled)
        menus[kExecuteMenu]->setEnabled(enabled);
}

void RunCommands::registerCommands() {
    using quendal::RunCommandStates;
    // A run command goes to the run control of target() while the state allows it.
    auto add = [this](int id, std::function<void(EditorRunControl&)> act,
                      bool RunCommandStates::*allowed) {
        m_frame.registerCommand(
            id,
            [this, act] {
                // Resolved when the command fires; with no target the command does nothing.
                if (EditorRunControl* control = target())
                    act(*control);
            },
            [this, allowed, id] {
                const RunCommandStates states =
                    quendal::runCommandStates(m_app.state(), m_app.state().controllerType);
                // Only Start's check updates the menu, so the menu is set once per refresh rather
                // than once per command.
                if (id == quendal::cmd::ProgramStart)
                    updateExecuteMenu(states.executeMenu);
                // The member pointer picks this command's flag, e.g. &RunCommandStates::pause for
                // Pause.
                return target() != nullptr && states.*allowed;
            });
    };
    add(
        quendal::cmd::ProgramStart, [](EditorRunControl& c) { c.run().Start(); },
        &RunCommandStates::start);
    add(
        quendal::cmd::ProgramPause, [](EditorRunControl& c) { c.run().Pause(); },
        &RunCommandStates::pause);
    add(
        quendal::cmd::ProgramExit, [](EditorRunControl& c) { c.run().Stop(); },
        &RunCommandStates::stop);
    add(
        quendal::cmd::ProgramSingleStep,
        [](EditorRunControl& c) {
            // A step still being carried out is not started again from the menu either.
            if (!c.run().filtersF10())
                c.run().SingleStep();
        },
        &RunCommandStates::singleStep);
    add(
        quendal::cmd::Variables, [](EditorRunControl& c) { c.showVariables(); },
        &RunCommandStates::variables);
    // Goes to the active editor rather than target(), and is enabled whenever a program editor is
    // active, whatever the run state.
    m_frame.registerCommand(
        quendal::cmd::RemoveBreakpoints,
        [this] {
            if (EditorRunControl* control = activeEditor())
                control->run().RemoveAllBreakpoints();
        },
        [this] { return activeEditor() != nullptr; });
}

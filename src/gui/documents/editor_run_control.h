#pragma once

#include "documents/qt_poll_timer.h"
#include "documents/run_control.h"
#include "documents/run_control_view.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

namespace quendal {
class ControllerLink;
class Operator;
struct AppState;
} // namespace quendal

namespace quendal::gui {

class CVarWatch;
class ProgramEditorWidget;

// Runs the program of one program editor on the controller: the editor's
// side of RunControl (breakpoints on the row numbers, the error cell, the
// position of a paused program in the in-place editor), its polling timer,
// the F10 filter while a step is carried out and the variables window.
// Lives as a child of the editor.
class EditorRunControl : public QObject, public RunControlView {
    Q_OBJECT
public:
    EditorRunControl(ProgramEditorWidget& editor, ControllerLink& link, Operator& op,
                     AppState& state, double displayScale, std::function<void()> refreshCommands);
    ~EditorRunControl() override;

    // The run control of `editor`, if it has one.
    static EditorRunControl* of(QObject* editor);

    RunControl& run() { return m_run; }
    ProgramEditorWidget& editor() { return m_editor; }
    // Shows the variables window (created on first use) beside the editor.
    void showVariables();
    CVarWatch* variablesWindow() const;
    // The number cell of `row` toggles its breakpoint; sent at once while running here.
    void toggleBreakpoint(int row);

    // RunControlView
    const void* frame() const override { return &m_editor; }
    int lastRow() const override;
    std::vector<int> breakpointRows() const override;
    void clearBreakpoints() override;
    void markErrorLine(int row) override;
    void showPosition(int row, int position) override;
    void endInPlaceEdit() override;
    void activate() override;
    void refreshCommandStates() override;
    void notifyVariableWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The program transfer of this editor's lines; true when they reached the controller.
    bool transmit();
    std::vector<std::string> programLines() const;

    ProgramEditorWidget& m_editor;
    ControllerLink& m_link;
    Operator& m_op;
    AppState& m_state;
    double m_displayScale;
    std::function<void()> m_refreshCommands;
    QtPollTimer m_timer;
    RunControl m_run;
    QPointer<CVarWatch> m_watch;
};

} // namespace quendal::gui

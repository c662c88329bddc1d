#pragma once

#include "app/app_state.h"
#include "documents/run_control_view.h"
#include "link/controller_type.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quendal {

class ControllerLink;
class Operator;

// Which run commands of the editor are enabled.
struct RunCommandStates {
    bool start = false;
    bool pause = false;
    bool stop = false;
    bool singleStep = false;
    bool variables = false;
    bool removeBreakpoints = true;
    bool executeMenu = true; // greyed for PRQ-alpha
};

RunCommandStates runCommandStates(const AppState& state, ControllerType type);

// The command within a program line that starts at the 1-based character
// `position`: from there up to the first blank after it, or to the end.
// Returns the 0-based start and the end index (exclusive).
std::pair<std::size_t, std::size_t> commandSpan(std::string_view line, int position);

// The same command found in the editor's line, which may differ from the
// line the controller holds: VKL controllers are sent the editor's lines
// without leading blanks, so their positions count from the first non-blank.
std::pair<std::size_t, std::size_t> editorCommandSpan(std::string_view editorLine, int position,
                                                      ControllerType type);

// Why the controlled run ended.
enum class RunEnd { None, Ended, Stopped, ProgrammingError, PowerStageError, LinkFailure };

// Running the program of one editor on the controller under control: start,
// pause, single step, stop, breakpoints, polling of the run state, and the
// evaluation of programming and power stage errors.
class RunControl {
public:
    // `transmit` sends the editor's program to the controller (the program
    // transfer) and returns true when it arrived.
    RunControl(ControllerLink& link, Operator& op, AppState& state, RunControlView& view,
               PollTimer& timer, std::function<bool()> transmit);

    void Start();
    void Pause();
    void Stop();
    void SingleStep();
    void RemoveAllBreakpoints();
    // A click on a row number: the view has toggled the breakpoint; send the set now if running here.
    bool TransferBreakpoints();
    void PollTick();
    // The editor closes.
    void EditorClosing();

    // While a step is carried out the F10 key is ignored.
    bool filtersF10() const { return m_state.programRunning && !m_stepIdle; }
    const std::string& lastRunState() const { return m_lastRunState; }
    bool stepIdle() const { return m_stepIdle; }
    // An operation is under way: it may let window messages run, so the
    // editor must not be closed under it.
    bool busy() const { return m_operations > 0; }
    RunEnd lastEnd() const { return m_lastEnd; }
    // Line and command of the last programming error (for reports).
    int errorLine() const { return m_errorLine; }
    const std::string& errorCommand() const { return m_errorCommand; }

    // Waiting between single-step queries; tests replace it.
    std::function<void(std::chrono::milliseconds)> wait;

private:
    bool runsHere() const;
    bool send(const std::string& command, std::string& reply, bool messages = true);
    bool send(const std::string& command);
    bool showPosition();
    // false when the query failed or an error stopped the program.
    bool evaluateStatus(const std::string& status);
    // One step of a running program; false when an exchange failed on the way.
    bool carryOutStep();
    bool startRunning(const std::vector<std::string>& commands);
    bool transmitProgram();
    void stopWith(RunEnd end);
    // The link failed while polling: stop with a short time-out and report.
    void pollingLinkFailed();

    ControllerLink& m_link;
    Operator& m_op;
    AppState& m_state;
    RunControlView& m_view;
    PollTimer& m_timer;
    std::function<bool()> m_transmit;
    std::string m_lastRunState = "2";
    bool m_stepIdle = true;
    RunEnd m_lastEnd = RunEnd::None;
    int m_errorLine = 0;
    int m_operations = 0;
    std::string m_errorCommand;
};

} // namespace quendal

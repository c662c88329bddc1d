/*
 * Runs one editor's program on the controller through text commands sent over ControllerLink, and
 * keeps AppState's flags (programRunning, programPaused, singleStepMode, runningFrame) in step
 * with the run. Start and SingleStep send QPE, transmit the program and the breakpoints, send the
 * start commands and arm PollTimer. PollTick queries the status each period and ends the run
 * through stopWith. Pause and carryOutStep read the line and position and show them in the view.
 * OperationScope counts nested operations so busy() reports when window messages may be pumped.
 */
#include "documents/run_control.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace quendal {

namespace {

constexpr std::chrono::milliseconds kStepQueryPause{150};

// Missing characters read as '0', so a short or empty reply sets no flag.
char statusAt(const std::string& status, std::size_t index) {
    return index < status.size() ? status[index] : '0';
}

// Counts the run-control operations on the stack (they nest: a poll can
// pause), for as long as one of them lets window messages run.
class OperationScope {
public:
    explicit OperationScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~OperationScope() { --m_depth; }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    int& m_depth;
};

} // namespace

// Example: a program that is running, not paused and not stepping gets pause and stop enabled,
// while start and single step are disabled. PRQ-alpha never enables start, single step or the
// execute menu.
RunCommandStates runCommandStates(const AppState& state, ControllerType type) {
    const bool alpha = type == ControllerType::PrqAlpha;
    const bool freeRunning = state.programRunning && !state.programPaused && !state.singleStepMode;
    RunCommandStates s;
    s.start = !alpha && (!state.programRunning || state.programPaused || state.singleStepMode);
    s.pause = freeRunning;
    s.stop = state.programRunning;
    s.singleStep = !alpha && !freeRunning;
    s.variables = state.programRunning;
    s.removeBreakpoints = true;
    s.executeMenu = !alpha;
    return s;
}

std::pair<std::size_t, std::size_t> commandSpan(std::string_view line, int position) {
    // A position of 0 or less counts as 1. Example: for "A1 B2 C3" at position 4, start is 3 and
    // the blank after it is at 5, giving {3, 5}, which is "B2".
    const std::size_t start = position > 0 ? static_cast<std::size_t>(position - 1) : 0;
    if (start >= line.size())
        return {line.size(), line.size()};
    // The search begins one past start, so the span always holds at least one character.
    const std::size_t blank = line.find(' ', start + 1);
    return {start, blank == std::string_view::npos ? line.size() : blank};
}

std::pair<std::size_t, std::size_t> editorCommandSpan(std::string_view editorLine, int position,
                                                      ControllerType type) {
    if (type != ControllerType::Vkl)
        return commandSpan(editorLine, position);
    // An all-blank line gives npos, and min clamps it to the size. Example: for "  A1 B2" at
    // position 1, the indent is 2 and the inner span is {0, 2}, so the result is {2, 4}.
    const std::size_t indent = std::min(editorLine.find_first_not_of(' '), editorLine.size());
    const auto [from, to] = commandSpan(editorLine.substr(indent), position);
    return {indent + from, indent + to};
}

RunControl::RunControl(ControllerLink& link, Operator& op, AppState& state, RunControlView& view,
                       PollTimer& timer, std::function<bool()> transmit)
    : m_link(link), m_op(op), m_state(state), m_view(view), m_timer(timer),
      m_transmit(std::move(transmit)) {
    // The do-while pumps at least once even for a zero pause, and the 10 ms sleeps may overshoot
    // the pause by up to one sleep.
    wait = [this](std::chrono::milliseconds pause) {
        // Keep the window alive while waiting between step queries.
        const auto until = std::chrono::steady_clock::now() + pause;
        do {
            m_op.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < until);
    };
}

bool RunControl::runsHere() const {
    return m_state.programRunning && m_state.runningFrame == m_view.frame();
}

bool RunControl::send(const std::string& command, std::string& reply, bool messages) {
    return m_link.SendCommand(command, reply, messages);
}

bool RunControl::send(const std::string& command) {
    std::string ignored;
    return send(command, ignored);
}

bool RunControl::TransferBreakpoints() {
    const OperationScope operation(m_operations);
    // Does nothing and reports success when another editor's program runs. Otherwise it clears the
    // breakpoints, sends one SWBS per row and stops at the first failed send.
    if (!runsHere())
        return true;
    if (!send("SWBC"))
        return false;
    for (int row : m_view.breakpointRows())
        if (!send("SWBS" + std::to_string(row)))
            return false;
    return true;
}

void RunControl::RemoveAllBreakpoints() {
    const OperationScope operation(m_operations);
    // The controller holds the breakpoints of the running editor only; another
    // editor clears just its own marks.
    const bool runningHere =
        m_state.runningFrame == m_view.frame() && (m_state.programRunning || m_state.programPaused);
    // If the clear fails, the view keeps its marks, so it still matches the controller.
    if (runningHere && !send("SWBC"))
        return;
    m_view.clearBreakpoints();
}

bool RunControl::transmitProgram() {
    // The flag is set before the transfer, and a transfer that ends with the flag cleared counts
    // as failed.
    m_state.programRunning = true;
    if (!m_transmit() || !m_state.programRunning) {
        stopWith(RunEnd::Stopped);
        return false;
    }
    return true;
}

bool RunControl::startRunning(const std::vector<std::string>& commands) {
    for (const std::string& command : commands)
        if (!send(command))
            return false;
    // The timer is armed only after every command has gone through.
    m_timer.start(m_link.intervalMs);
    return true;
}

void RunControl::Start() {
    const OperationScope operation(m_operations);
    m_state.programPaused = false;
    m_view.endInPlaceEdit();
    // The reason is reset so that stopWith records the end of this run.
    m_lastEnd = RunEnd::None;
    if (m_state.programRunning) {
        // Resume a paused or stepping program.
        m_state.singleStepMode = false;
        if (send("SWE")) {
            m_view.refreshCommandStates();
            m_timer.start(m_link.intervalMs);
        }
        return;
    }
    // This must be set before TransferBreakpoints, which checks runsHere().
    m_state.runningFrame = m_view.frame();
    if (!send("QPE") || !transmitProgram() || !TransferBreakpoints())
        return;
    const std::string& name = m_state.transferName;
    if (startRunning({"ST", "IFR", "QP" + name + " N1A"}))
        m_view.refreshCommandStates();
}

void RunControl::stopWith(RunEnd end) {
    // The state is cleared before any command is sent, so a failed send still leaves the run
    // stopped. Setting m_lastRunState to "2" lets the next step begin afresh.
    m_state.programRunning = false;
    m_state.programPaused = false;
    m_state.singleStepMode = false;
    m_stepIdle = true;
    m_timer.stop();
    m_view.endInPlaceEdit();
    m_lastRunState = "2";
    // An earlier reason such as ProgrammingError is not overwritten by a later Stopped, but any
    // other reason replaces the recorded one.
    if (m_lastEnd == RunEnd::None || end != RunEnd::Stopped)
        m_lastEnd = end;
    // Sending stops at the first failure, and the command states are then not refreshed.
    for (const char* command : {"QPE", "SWBC", "SWE", "IFL"})
        if (!send(command))
            return;
    m_view.refreshCommandStates();
}

void RunControl::Stop() {
    const OperationScope operation(m_operations);
    stopWith(RunEnd::Stopped);
}

bool RunControl::showPosition() {
    std::string line;
    std::string position;
    if (!send("IPZR", line) || !send("IPPR", position))
        return false;
    const int row = std::atoi(line.c_str());
    // Rows past the editor's last row are not shown. A non-numeric reply becomes row 0.
    if (row <= m_view.lastRow())
        m_view.showPosition(row, std::atoi(position.c_str()));
    return true;
}

void RunControl::Pause() {
    const OperationScope operation(m_operations);
    m_view.activate();
    // Both flags are set before any query, so a failed query still leaves the run paused in step
    // mode.
    m_state.programPaused = true;
    m_state.singleStepMode = true;
    std::string state;
    if (!send("SWR", state))
        return;
    if (state == "0" && !send("SWA"))
        return;
    if (!showPosition())
        return;
    m_view.notifyVariableWatch();
    m_view.refreshCommandStates();
}

bool RunControl::evaluateStatus(const std::string& status) {
    // Status character 3 flags a programming error. A line reply of "0" counts as no error.
    if (statusAt(status, 3) != '1')
        return true;
    std::string line;
    if (!send("INZR", line))
        return false;
    if (line == "0")
        return true;
    std::string position;
    if (!send("INPR", position))
        return false;
    const int row = std::atoi(line.c_str());
    m_view.markErrorLine(row);
    std::string text;
    // Reads the failing line back from the controller and cuts out the command at the reported
    // position.
    if (!send("QP" + m_state.transferName + " N" + line + "R", text))
        return false;
    const auto [from, to] = commandSpan(text, std::atoi(position.c_str()));
    m_errorLine = row;
    m_errorCommand = text.substr(from, to - from);
    stopWith(RunEnd::ProgrammingError);
    m_op.message(tr(sid::ProgrammingErrorInLine) + line + tr(sid::ProgrammingErrorCommand) +
                     m_errorCommand,
                 MessageIcon::Error);
    m_stepIdle = true;
    return false;
}

void RunControl::SingleStep() {
    const OperationScope operation(m_operations);
    if (!m_state.singleStepMode)
        m_state.singleStepMode = true;
    if (!m_state.programRunning) {
        // The running frame first: the breakpoint transfer only sends the
        // breakpoints of the editor whose program runs.
        m_state.runningFrame = m_view.frame();
        if (!send("QPE") || !transmitProgram() || !TransferBreakpoints())
            return;
        startRunning({"ST", "UP" + m_state.transferName + " N1A"});
        return;
    }
    m_view.activate();
    m_stepIdle = false;
    // A run state of "1" means the previous step is still under way, so this request is ignored.
    if (m_lastRunState == "1")
        return;
    if (!carryOutStep()) {
        // Given up at a failed exchange: the next step starts afresh instead
        // of finding this one still under way for ever.
        m_lastRunState = "2";
        m_stepIdle = true;
    }
}

bool RunControl::carryOutStep() {
    std::string status;
    if (!send("SB", status) || !evaluateStatus(status))
        return false;
    // A step begins only from run state "2"; otherwise nothing is sent and the result is true.
    if (m_lastRunState != "2")
        return true;
    if (!send("SWS"))
        return false;
    // Polls every kStepQueryPause until the state returns to "2". A state of "0" means the program
    // ended: the status is checked for errors, then stopWith clears programRunning and the loop
    // returns.
    do {
        if (!send("SWR", m_lastRunState))
            return false;
        m_op.pump();
        wait(kStepQueryPause);
        if (m_lastRunState == "0") {
            if (!send("SB", status) || !evaluateStatus(status))
                return false;
            stopWith(RunEnd::Ended);
        }
        if (!m_state.programRunning)
            return true;
    } while (m_lastRunState != "2");
    if (!showPosition())
        return false;
    m_stepIdle = true;
    m_view.notifyVariableWatch();
    m_view.refreshCommandStates();
    return true;
}

void RunControl::PollTick() {
    // A transfer or another transaction owns the link: skip this turn.
    if (m_state.transferRunning || m_link.busy())
        return;
    const OperationScope operation(m_operations);
    // The timer is stopped during the tick and restarted at the end only while the program keeps
    // running.
    m_timer.stop();
    std::string status;
    // Link messages are suppressed here; pollingLinkFailed reports the failure itself.
    if (!send("SB", status, false)) {
        pollingLinkFailed();
        return;
    }
    // A refused query carries no status: the run stops below, but it did not end.
    const bool statusRefused = m_link.lastStatus != static_cast<unsigned char>(ctl::ACK);
    evaluateStatus(status);
    // A programming error has stopped the program already: polling ends here
    // instead of reporting the same error at every tick.
    if (!m_state.programRunning)
        return;
    // Example: "00000001" means running with no power stage error, so polling goes on to SWR. A
    // four-character reply reads character 7 as '0', so the run ends as Ended, or as Stopped when
    // the query was refused.
    const bool running = statusAt(status, 7) == '1';
    const bool powerStageError = statusAt(status, 4) == '1';
    if (!running || powerStageError) {
        if (powerStageError)
            m_op.message(tr(sid::PowerStageErrorStopped), MessageIcon::Error);
        RunEnd end = RunEnd::Ended;
        if (powerStageError)
            end = RunEnd::PowerStageError;
        else if (statusRefused)
            end = RunEnd::Stopped;
        stopWith(end);
        return;
    }
    std::string runState;
    if (!send("SWR", runState, false)) {
        // Not left looking alive without anybody polling it.
        pollingLinkFailed();
        return;
    }
    // A run state of "2" pauses the run, and the timer stays off until Start or SingleStep.
    if (runState == "2") {
        Pause();
        m_timer.stop();
        return;
    }
    m_timer.start(m_link.intervalMs);
}

void RunControl::pollingLinkFailed() {
    // The short time-out lets stopWith's four commands fail fast on a dead link; the default is
    // restored afterwards.
    m_link.timeoutMs = 100;
    stopWith(RunEnd::LinkFailure);
    m_link.timeoutMs = ControllerLink::kDefaultTimeoutMs;
    m_op.message(tr(sid::InterfaceTimeout), MessageIcon::Error);
}

void RunControl::EditorClosing() {
    // Only the editor whose program runs resets the state. The QPE reply is ignored, and clearing
    // runningFrame leaves no editor marked as running.
    if (m_state.runningFrame != m_view.frame())
        return;
    m_timer.stop();
    if (m_state.programRunning || m_state.programPaused)
        send("QPE");
    m_state.programRunning = false;
    m_state.programPaused = false;
    m_state.singleStepMode = false;
    m_state.runningFrame = nullptr;
}

} // namespace quendal

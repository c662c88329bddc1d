/*
 * Tests RunControl, which starts, single-steps, pauses and stops a program on a controller over
 * ControllerLink, sends breakpoints and polls the run on a PollTimer, reporting rows, positions
 * and errors to a RunControlView. RunControlTest drives it against a ResponderTransport that
 * replies from a table and can refuse commands or leave them unanswered, and it checks the command
 * sequences sent. RunControlSimTest runs the same class against an in-process simulated controller
 * that executes a five-line program on a manual clock. Neither timer fires by itself: tests call
 * PollTick or tick whenever they want a poll.
 */
#include "app/string_table.h"
#include "documents/run_control.h"
#include "documents/variable_watch.h"
#include "in_process_sim.h"
#include "link/controller_link.h"
#include "manual_clock.h"
#include "responder_transport.h"
#include "program_run.h"
#include "scripted_operator.h"
#include "transfer/program_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <map>
#include <set>

using namespace quendal;
using namespace quendal::test;

namespace {

// Records what run control asks of the view; lastRow reports rows, and breakpointRows returns
// breakpoints as each test sets them.
class RecordingView : public RunControlView {
public:
    int rows = 10;
    std::vector<int> breakpoints;
    std::vector<int> errorRows;
    std::vector<std::pair<int, int>> positions;
    int watchNotes = 0;

    // The view's own address is its frame, the value Start stores in state.runningFrame.
    const void* frame() const override { return this; }
    int lastRow() const override { return rows; }
    std::vector<int> breakpointRows() const override { return breakpoints; }
    void clearBreakpoints() override { breakpoints.clear(); }
    void markErrorLine(int row) override { errorRows.push_back(row); }
    void showPosition(int row, int position) override { positions.emplace_back(row, position); }
    void endInPlaceEdit() override {}
    void activate() override {}
    void refreshCommandStates() override {}
    void notifyVariableWatch() override { ++watchNotes; }
};

// Only records start, stop and the period; it never fires, so tests call PollTick themselves.
class FakeTimer : public PollTimer {
public:
    void start(int periodMs) override {
        running = true;
        period = periodMs;
    }
    void stop() override { running = false; }
    bool active() const override { return running; }
    bool running = false;
    int period = 0;
};

// Replies by command; anything not listed is acknowledged with an empty text,
// commands in `refused` are answered with NAK.
class RunControlTest : public testing::Test {
protected:
    void SetUp() override {
        // Message texts are compared in English.
        StringTable::instance().setLanguage(Language::English);
        link.controllerType = ControllerType::Vkl;
        link.addressPrefix = "0";
        // Each opened port gets a ResponderTransport that answers every command with ACK, or with
        // NAK when it is in refused, plus the text from replies or an empty one.
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            auto t = std::make_unique<ResponderTransport>(
                ControllerType::Vkl,
                [this](const std::string& c) {
                    const auto it = replies.find(c);
                    return ResponderTransport::Reply{refused.count(c) ? '\x15' : '\x06',
                                                     it == replies.end() ? std::string()
                                                                         : it->second};
                },
                clock);
            // Kept so tests can read the commands sent and replace line->answers.
            line = t.get();
            return t;
        });
        // Opening the port goes through the opener above, which sets line.
        ASSERT_TRUE(link.TogglePort("/dev/ttyS0", "115200, n, 8, 1"));
        // Waits inside RunControl advance the manual clock instead of sleeping.
        control.wait = [this](std::chrono::milliseconds ms) { clock.advance(ms); };
    }

    const std::vector<std::string>& sent() const { return line->commands; }
    void clearSent() { line->commands.clear(); }

    ManualClock clock;
    ScriptedOperator op;
    // Members are built in declaration order: clock and op exist before link, and link, state,
    // view and timer exist before control.
    ControllerLink link{op, clock};
    AppState state;
    RecordingView view;
    FakeTimer timer;
    int transmissions = 0;
    // Counts calls and sets state.transferName to "PRG"; Start's expected sequence ends with
    // "QPPRG N1A".
    RunControl control{link, op, state, view, timer, [this] {
                           ++transmissions;
                           state.transferName = "PRG";
                           return true;
                       }};
    // Declared after control but read only when a command is answered; SB answers "00000001" and
    // SWR "1" unless a test changes them.
    std::map<std::string, std::string> replies{{"SB", "00000001"}, {"SWR", "1"}};
    std::set<std::string> refused;
    ResponderTransport* line = nullptr;
};

// runCommandStates depends on the run flags in AppState and on the controller type: a running
// program offers pause, stop and variables instead of start and single step, a paused single-step
// run offers start and stepping again, and PrqAlpha has start, single step and the execute menu
// off even when idle.
TEST(RunCommandStates, FollowTheRunStateAndType) {
    AppState s;
    auto idle = runCommandStates(s, ControllerType::Vkl);
    EXPECT_TRUE(idle.start);
    EXPECT_FALSE(idle.pause);
    EXPECT_FALSE(idle.stop);
    EXPECT_TRUE(idle.singleStep);
    EXPECT_FALSE(idle.variables);

    s.programRunning = true;
    auto running = runCommandStates(s, ControllerType::QraWra);
    EXPECT_FALSE(running.start);
    EXPECT_TRUE(running.pause);
    EXPECT_TRUE(running.stop);
    EXPECT_FALSE(running.singleStep);
    EXPECT_TRUE(running.variables);

    s.programPaused = true;
    s.singleStepMode = true;
    auto paused = runCommandStates(s, ControllerType::QraWra);
    EXPECT_TRUE(paused.start);
    EXPECT_FALSE(paused.pause);
    EXPECT_TRUE(paused.singleStep);

    auto alpha = runCommandStates(AppState{}, ControllerType::PrqAlpha);
    EXPECT_FALSE(alpha.start);
    EXPECT_FALSE(alpha.singleStep);
    EXPECT_FALSE(alpha.executeMenu);
}

TEST(CommandSpan, FromThePositionToTheNextBlank) {
    // Positions count from 1: 1 is the "M" at index 0, 9 the "W" at index 8 and 12 the "5" at
    // index 11, while 40 lies past the end and gives an empty span.
    const std::string line = "MA 1000 WA 50";
    auto cut = [&](int p) {
        const auto [a, b] = commandSpan(line, p);
        return line.substr(a, b - a);
    };
    EXPECT_EQ(cut(1), "MA");
    EXPECT_EQ(cut(9), "WA");
    EXPECT_EQ(cut(12), "50");
    EXPECT_EQ(cut(40), "");
}

TEST_F(RunControlTest, StartTransmitsTransfersBreakpointsAndStartsPolling) {
    view.breakpoints = {3, 7};
    control.Start();
    EXPECT_EQ(transmissions, 1);
    EXPECT_EQ(sent(), (std::vector<std::string>{"QPE", "SWBC", "SWBS3", "SWBS7", "ST", "IFR",
                                                "QPPRG N1A"}));
    EXPECT_TRUE(state.programRunning);
    // The running editor is identified by its frame, and the timer polls at the link's interval.
    EXPECT_EQ(state.runningFrame, view.frame());
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.period, link.intervalMs);
}

TEST_F(RunControlTest, BreakpointToggledWhileRunningIsSentAtOnceButNotWhenIdle) {
    // While idle, TransferBreakpoints succeeds without sending; once running, it clears and
    // resends the whole list.
    EXPECT_TRUE(control.TransferBreakpoints());
    EXPECT_TRUE(sent().empty());
    control.Start();
    clearSent();
    view.breakpoints = {2, 5};
    EXPECT_TRUE(control.TransferBreakpoints());
    EXPECT_EQ(sent(), (std::vector<std::string>{"SWBC", "SWBS2", "SWBS5"}));
}

TEST_F(RunControlTest, TimeoutWhilePollingStopsWithAShortTimeout) {
    control.Start();
    std::vector<int> timeoutsSeen;
    // answers returns false for SB and QPE, so those two time out, and each call records the link
    // timeout then in force.
    line->answers = [&](const std::string& c) {
        timeoutsSeen.push_back(link.timeoutMs);
        return c != "SB" && c != "QPE";
    };
    control.PollTick();
    EXPECT_FALSE(state.programRunning);
    EXPECT_EQ(control.lastEnd(), RunEnd::LinkFailure);
    ASSERT_EQ(timeoutsSeen.size(), 2u); // SB, then the stop's QPE
    // The stop's QPE runs with a 100 ms timeout, and afterwards the timeout is back at 5000 ms.
    EXPECT_EQ(timeoutsSeen[1], 100);
    EXPECT_EQ(link.timeoutMs, 5000);
    // The stop's own "QPE" times out too (after 100 ms), then polling reports.
    EXPECT_EQ(op.messageTexts(), (std::vector<std::string>{"Interface TIMEOUT!", "Interface TIMEOUT!"}));
}

// The link can also fail at the run-state query that follows a good status:
// the run ends as at a failed status query instead of looking alive unpolled.
TEST_F(RunControlTest, TimeoutAtTheRunStateQueryStopsAndReports) {
    control.Start();
    line->answers = [](const std::string& c) { return c != "SWR"; };
    // Even with the timeout lowered to 50 ms here, the stop leaves it at 5000 ms.
    link.timeoutMs = 50;
    control.PollTick();
    EXPECT_FALSE(state.programRunning);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(control.lastEnd(), RunEnd::LinkFailure);
    EXPECT_EQ(link.timeoutMs, 5000);
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Interface TIMEOUT!"});
    // The stop sequence ends with IFL.
    EXPECT_EQ(sent().back(), "IFL");
}

// A status query the controller refuses says nothing about the program: the
// run is stopped, but not recorded as having run to its end.
TEST_F(RunControlTest, RefusedStatusQueryIsNoProgramEnd) {
    control.Start();
    // SB is answered with NAK and an empty text.
    refused = {"SB"};
    replies["SB"] = "";
    control.PollTick();
    EXPECT_FALSE(state.programRunning);
    EXPECT_EQ(control.lastEnd(), RunEnd::Stopped);
}

// Remove all Breakpoints in an editor whose program does not run leaves the
// running program's breakpoints on the controller.
TEST_F(RunControlTest, RemovingBreakpointsElsewhereKeepsThoseOfTheRunningProgram) {
    view.breakpoints = {3};
    control.Start();
    clearSent();
    RecordingView other;
    other.breakpoints = {4};
    // A second RunControl on the same link and state, but with another view whose program is not
    // the running one.
    RunControl otherControl{link, op, state, other, timer, [] { return true; }};
    otherControl.RemoveAllBreakpoints();
    EXPECT_TRUE(other.breakpoints.empty());
    // The other editor's list is cleared locally without any command.
    EXPECT_TRUE(sent().empty());

    control.RemoveAllBreakpoints();
    EXPECT_TRUE(view.breakpoints.empty());
    EXPECT_EQ(sent(), std::vector<std::string>{"SWBC"});
}

TEST_F(RunControlTest, PollerSkipsItsTurnDuringATransfer) {
    control.Start();
    clearSent();
    // The poll sends nothing while a transfer holds the link, and the timer keeps running.
    state.transferRunning = true;
    control.PollTick();
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(timer.running);
}

TEST_F(RunControlTest, RunStateZeroDuringAStepEndsWithTheStopSequence) {
    // The first SingleStep starts the run; the second steps and gets run state "0" from SWR.
    control.SingleStep();
    clearSent();
    replies["SWR"] = "0";
    control.SingleStep();
    // A step sends SB, SWS and SWR, and run state "0" then leads into the stop sequence SB, QPE,
    // SWBC, SWE, IFL.
    EXPECT_EQ(sent(), (std::vector<std::string>{"SB", "SWS", "SWR", "SB", "QPE", "SWBC", "SWE", "IFL"}));
    EXPECT_FALSE(state.programRunning);
}

TEST_F(RunControlTest, FailedTransmitEndsIdle) {
    // With the transmission failing, QPE goes out first and ST never does.
    RunControl failing{link, op, state, view, timer, [] { return false; }};
    failing.Start();
    EXPECT_FALSE(state.programRunning);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(sent().front(), "QPE");
    EXPECT_EQ(std::count(sent().begin(), sent().end(), "ST"), 0);
}

TEST_F(RunControlTest, ClosingTheRunningEditorReleasesTheController) {
    control.Start();
    clearSent();
    control.EditorClosing();
    // Closing the editor of the running program sends QPE and stops polling.
    EXPECT_EQ(sent(), std::vector<std::string>{"QPE"});
    EXPECT_FALSE(state.programRunning);
    EXPECT_FALSE(timer.running);
}

TEST_F(RunControlTest, VariableWatchReadsRowsAndStopsOnFailure) {
    FakeTimer watchTimer;
    VariableWatch watch(link, op, state, watchTimer);
    // Row 1 has no query: its stale value is cleared and it sends nothing.
    watch.rows[0].query = "R1R";
    watch.rows[2].query = "R3R";
    watch.rows[1].value = "stale";
    replies["R1R"] = "42";
    replies["R3R"] = "7";
    ASSERT_TRUE(watch.readValues());
    EXPECT_EQ(watch.rows[0].value, "42");
    EXPECT_EQ(watch.rows[0].status, "<ACK>");
    EXPECT_EQ(watch.rows[1].value, "");
    EXPECT_EQ(watch.rows[2].value, "7");

    // Only while a program runs and no transfer holds the link.
    clearSent();
    // tick reads only while a program runs, and here none does.
    watch.tick();
    EXPECT_TRUE(sent().empty());
    state.programRunning = true;
    watch.tick();
    // Both queried rows, R1R and R3R, are read.
    EXPECT_EQ(sent().size(), 2u);

    watch.choosePeriodic();
    EXPECT_TRUE(watchTimer.running);
    replies["R1R"] = "43";
    // R3R now times out: R1R, read before it, is updated, R3R keeps its old value 7 and the
    // periodic timer is stopped.
    line->answers = [](const std::string& c) { return c != "R3R"; };
    link.timeoutMs = 50;
    EXPECT_FALSE(watch.readValues());
    EXPECT_EQ(watch.rows[0].value, "43");
    EXPECT_EQ(watch.rows[2].value, "7");
    EXPECT_FALSE(watchTimer.running);
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Interface TIMEOUT!"});
    // The label puts the period in milliseconds on a second line after CR LF.
    EXPECT_EQ(VariableWatch::periodicLabel(250), "Periodic \r\n(250 ms)");
}

// The same run control against the simulated controller: the program is
// really transmitted, stored and executed a line per 20 ms of the manual
// clock; each poll lets one polling period pass.
class RunControlSimTest : public testing::Test {
protected:
    // Each program line takes 20 ms of the simulated clock.
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        sim.addController(ControllerType::Vkl);
        run().lineTime = std::chrono::milliseconds(20);
        ASSERT_TRUE(sim.attach(link));
        // Waits advance the simulator's clock, so they take no real time.
        control.wait = [this](std::chrono::milliseconds ms) { sim.clock.advance(ms); };
    }

    // The simulated controller's program-run state, read to check which lines ran and where the
    // run stands, and written to inject errors.
    sim::ProgramRun& run() { return sim.controller().state<sim::ProgramRun>(); }
    std::vector<std::string> sent() { return sim.commands(); }
    // Polls until polling stops (the program ended, paused or failed).
    void pollWhileRunning() {
        // At most 1000 polls, each one polling period later, so a run that never ends cannot hang
        // the test.
        for (int i = 0; i < 1000 && timer.running; ++i) {
            sim.clock.advance(std::chrono::milliseconds(link.intervalMs));
            control.PollTick();
        }
    }
    static std::vector<int> linesOneTo(int n) {
        // linesOneTo(n) is {1, ..., n}.
        std::vector<int> lines(static_cast<std::size_t>(n));
        std::iota(lines.begin(), lines.end(), 1);
        return lines;
    }

    InProcessSim sim;
    ScriptedOperator op;
    ControllerLink link{op, sim.clock};
    AppState state;
    RecordingView view;
    FakeTimer timer;
    const std::vector<std::string> program{"VA 1000", "MA 2000", "  WA 50 MA 0", "MA 10", "EP"};
    RunControl control{link, op, state, view, timer, [this] {
                           // Transmission really sends the program under the name "PRG" through
                           // ProgramTransfer.
                           TransferContext transfer{link, op, state, {}};
                           return ProgramTransfer(transfer).sendProgram({"PRG", program, false});
                       }};
};

TEST_F(RunControlSimTest, ProgramRunsToItsEnd) {
    control.Start();
    ASSERT_TRUE(timer.running);
    pollWhileRunning();
    EXPECT_EQ(control.lastEnd(), RunEnd::Ended);
    EXPECT_FALSE(state.programRunning);
    EXPECT_EQ(run().executed(), linesOneTo(5));
    // The streamed message is evaluated only when the expectation fails, so front() is reached
    // only with a non-empty list.
    EXPECT_TRUE(op.messages.empty()) << op.messageTexts().front();
}

TEST_F(RunControlSimTest, BreakpointPausesShowsWhereAndStartResumes) {
    view.breakpoints = {3};
    control.Start();
    sim.clearCommands();
    pollWhileRunning();
    EXPECT_TRUE(state.programPaused);
    EXPECT_TRUE(state.singleStepMode);
    // Line 3 starts with two blanks: its command is at position 3.
    EXPECT_EQ(view.positions, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(view.watchNotes, 1);
    EXPECT_EQ(run().executed(), linesOneTo(2));
    const auto polled = sent();
    ASSERT_GE(polled.size(), 5u);
    // The poll that found the pause ends with SB, SWR twice, IPZR and IPPR.
    EXPECT_EQ(std::vector<std::string>(polled.end() - 5, polled.end()),
              (std::vector<std::string>{"SB", "SWR", "SWR", "IPZR", "IPPR"}));

    // Start while paused only resumes: no second transmission.
    sim.clearCommands();
    control.Start();
    EXPECT_EQ(sent(), std::vector<std::string>{"SWE"});
    pollWhileRunning();
    EXPECT_EQ(control.lastEnd(), RunEnd::Ended);
    EXPECT_EQ(run().executed(), linesOneTo(5));
}

// VKL controllers are sent the editor's lines without leading blanks: the
// position they report counts from the line's first command.
TEST(EditorCommandSpan, CountsFromTheFirstCommandOnlyForVkl) {
    const std::string line = "  MA 1000 WA 50";
    struct Case {
        ControllerType type;
        int position;
        std::string command;
    };
    // For Vkl, 1 maps to index 2 and 9 to index 10, that is, the position minus one plus the two
    // blanks; QraWra positions count from the line start, so 3 and 11 reach the same two commands.
    const Case cases[] = {{ControllerType::Vkl, 1, "MA"},
                          {ControllerType::Vkl, 9, "WA"},
                          {ControllerType::Vkl, 40, ""},
                          {ControllerType::QraWra, 3, "MA"},
                          {ControllerType::QraWra, 11, "WA"}};
    for (const Case& c : cases) {
        const auto [from, to] = editorCommandSpan(line, c.position, c.type);
        EXPECT_EQ(line.substr(from, to - from), c.command) << c.position;
    }
    // A line of blanks has no first command, so the span is empty.
    const auto [from, to] = editorCommandSpan("   ", 1, ControllerType::Vkl);
    EXPECT_EQ(from, to);
}

TEST_F(RunControlSimTest, ProgrammingErrorMarksTheLineAndNamesTheCommand) {
    run().errorLine = 3;
    control.Start();
    pollWhileRunning();
    EXPECT_EQ(view.errorRows, std::vector<int>{3});
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Programming error in line 3\r\nCommand: WA"});
    EXPECT_EQ(control.errorLine(), 3);
    EXPECT_EQ(control.lastEnd(), RunEnd::ProgrammingError);
    EXPECT_FALSE(state.programRunning);
    EXPECT_FALSE(timer.running);
    const auto all = sent();
    const auto inzr = std::find(all.begin(), all.end(), "INZR");
    ASSERT_NE(inzr, all.end());
    // The error handling runs from INZR on and ends with the stop sequence.
    EXPECT_EQ(std::vector<std::string>(inzr, all.end()),
              (std::vector<std::string>{"INZR", "INPR", "QPPRG N3R", "QPE", "SWBC", "SWE", "IFL"}));
}

TEST_F(RunControlSimTest, PowerStageErrorStopsTheRun) {
    run().lineTime = std::chrono::milliseconds(1000);
    run().powerStageErrorAfter = std::chrono::milliseconds(1500);
    control.Start();
    pollWhileRunning();
    EXPECT_EQ(op.messageTexts(),
              std::vector<std::string>{"Power stage error of an axis!\r\nProgram aborted!"});
    EXPECT_EQ(control.lastEnd(), RunEnd::PowerStageError);
    EXPECT_EQ(run().executed(), linesOneTo(1));
    const auto all = sent();
    EXPECT_EQ(std::vector<std::string>(all.end() - 5, all.end()),
              (std::vector<std::string>{"SB", "QPE", "SWBC", "SWE", "IFL"}));
}

TEST_F(RunControlSimTest, SingleStepsExecuteOneLineEach) {
    control.SingleStep();
    EXPECT_TRUE(state.programRunning);
    EXPECT_EQ(run().state(), sim::ProgramRun::State::Paused);
    EXPECT_EQ(run().line(), 1);
    EXPECT_TRUE(run().executed().empty());

    for (int step = 1; step <= 3; ++step) {
        sim.clearCommands();
        control.SingleStep();
        EXPECT_EQ(run().executed(), linesOneTo(step));
        ASSERT_FALSE(view.positions.empty());
        EXPECT_EQ(view.positions.back().first, step + 1);
        EXPECT_TRUE(control.stepIdle());
        const auto all = sent();
        ASSERT_GE(all.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 3),
                  (std::vector<std::string>{"SB", "SWS", "SWR"}));
        EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
                  (std::vector<std::string>{"IPZR", "IPPR"}));
    }
}

// Pause sends "SWA" when "SWR" answers "0": a program running freely is
// held there and goes no further.
TEST_F(RunControlSimTest, OperatorPauseHoldsARunningProgram) {
    run().lineTime = std::chrono::milliseconds(1000);
    control.Start();
    sim.clock.advance(std::chrono::milliseconds(1500));
    control.PollTick();
    ASSERT_TRUE(timer.running);
    control.Pause();
    EXPECT_TRUE(state.programPaused);
    sim.clock.advance(std::chrono::milliseconds(5000));
    control.PollTick();
    EXPECT_EQ(run().runStateText(), "2");
    EXPECT_EQ(run().executed(), linesOneTo(1));
}

// Breakpoints set before the first single step reach the controller with
// it, so running on from the first line stops at them.
TEST_F(RunControlSimTest, BreakpointsSetBeforeTheFirstStepHoldTheResumedProgram) {
    view.breakpoints = {3};
    // The first step sends the breakpoint on row 3 to the controller.
    control.SingleStep();
    ASSERT_TRUE(state.programRunning);
    EXPECT_EQ(run().breakpoints, std::set<int>{3});
    control.Start();
    pollWhileRunning();
    EXPECT_TRUE(state.programPaused);
    EXPECT_EQ(run().executed(), linesOneTo(2));
}

// A time-out while a step waits for the controller gives the step up: the
// next single step (F10 included) is carried out again.
TEST_F(RunControlSimTest, StepGivenUpAtATimeoutLeavesSteppingAvailable) {
    run().lineTime = std::chrono::milliseconds(1000);
    control.SingleStep();
    // The wait inside the step lets time pass and then makes the bus stop answering, so the step's
    // next query times out.
    control.wait = [this](std::chrono::milliseconds ms) {
        sim.clock.advance(ms);
        sim.bus.setMisbehaviour({.neverAnswer = true});
    };
    control.SingleStep();
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Interface TIMEOUT!"});
    // The timed-out step leaves the program running and stepping idle, and F10 is not filtered.
    EXPECT_TRUE(state.programRunning);
    EXPECT_TRUE(control.stepIdle());
    EXPECT_FALSE(control.filtersF10());

    // The bus answers again, and waits only advance the clock.
    sim.bus.setMisbehaviour({});
    control.wait = [this](std::chrono::milliseconds ms) { sim.clock.advance(ms); };
    control.SingleStep(); // the controller finished line 1 meanwhile; this steps line 2
    EXPECT_EQ(run().executed(), linesOneTo(2));
    ASSERT_FALSE(view.positions.empty());
    EXPECT_EQ(view.positions.back().first, 3);
    EXPECT_TRUE(control.stepIdle());
}

TEST_F(RunControlSimTest, StepPastTheLastLineEndsWithTheStopSequence) {
    control.SingleStep();
    for (int step = 1; step < 5; ++step)
        control.SingleStep();
    sim.clearCommands();
    control.SingleStep();
    EXPECT_FALSE(state.programRunning);
    const auto all = sent();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(all.end() - 5, all.end()),
              (std::vector<std::string>{"SB", "QPE", "SWBC", "SWE", "IFL"}));
    EXPECT_EQ(run().executed(), linesOneTo(5));
}

} // namespace

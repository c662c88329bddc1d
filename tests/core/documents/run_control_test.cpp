#include "app/string_table.h"
#include "documents/run_control.h"
#include "documents/variable_watch.h"
#include "link/controller_link.h"
#include "manual_clock.h"
#include "responder_transport.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <map>

using namespace quendal;
using namespace quendal::test;

namespace {

class RecordingView : public RunControlView {
public:
    int rows = 10;
    std::vector<int> breakpoints;
    std::vector<int> errorRows;
    std::vector<std::pair<int, int>> positions;
    int watchNotes = 0;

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

// Replies by command; anything not listed is acknowledged with an empty text.
class RunControlTest : public testing::Test {
protected:
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        link.controllerType = ControllerType::Vkl;
        link.addressPrefix = "0";
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            auto t = std::make_unique<ResponderTransport>(
                ControllerType::Vkl,
                [this](const std::string& c) {
                    const auto it = replies.find(c);
                    return ResponderTransport::Reply{
                        '\x06', it == replies.end() ? std::string() : it->second};
                },
                clock);
            line = t.get();
            return t;
        });
        ASSERT_TRUE(link.TogglePort("/dev/ttyS0", "115200, n, 8, 1"));
        control.wait = [this](std::chrono::milliseconds ms) { clock.advance(ms); };
    }

    const std::vector<std::string>& sent() const { return line->commands; }
    void clearSent() { line->commands.clear(); }

    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    AppState state;
    RecordingView view;
    FakeTimer timer;
    int transmissions = 0;
    RunControl control{link, op, state, view, timer, [this] {
                           ++transmissions;
                           state.transferName = "PRG";
                           return true;
                       }};
    std::map<std::string, std::string> replies{{"SB", "00000001"}, {"SWR", "1"}};
    ResponderTransport* line = nullptr;
};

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
    EXPECT_EQ(state.runningFrame, view.frame());
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.period, link.intervalMs);
}

TEST_F(RunControlTest, BreakpointToggledWhileRunningIsSentAtOnceButNotWhenIdle) {
    EXPECT_TRUE(control.TransferBreakpoints());
    EXPECT_TRUE(sent().empty());
    control.Start();
    clearSent();
    view.breakpoints = {2, 5};
    EXPECT_TRUE(control.TransferBreakpoints());
    EXPECT_EQ(sent(), (std::vector<std::string>{"SWBC", "SWBS2", "SWBS5"}));
}

TEST_F(RunControlTest, PollingPausesAtRunStateTwoAndShowsWhere) {
    control.Start();
    replies["SWR"] = "2";
    replies["IPZR"] = "3";
    replies["IPPR"] = "4";
    clearSent();
    control.PollTick();
    EXPECT_EQ(sent(), (std::vector<std::string>{"SB", "SWR", "SWR", "IPZR", "IPPR"}));
    EXPECT_TRUE(state.programPaused);
    EXPECT_TRUE(state.singleStepMode);
    EXPECT_EQ(view.positions, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(view.watchNotes, 1);
    EXPECT_FALSE(timer.running);

    // Start while paused only resumes.
    clearSent();
    control.Start();
    EXPECT_EQ(sent(), std::vector<std::string>{"SWE"});
    EXPECT_EQ(transmissions, 1);
    EXPECT_TRUE(timer.running);
    EXPECT_FALSE(state.singleStepMode);
}

TEST_F(RunControlTest, PowerStageErrorStopsEvenWhileRunning) {
    control.Start();
    replies["SB"] = "00001001"; // index 4 and index 7 set
    clearSent();
    control.PollTick();
    EXPECT_EQ(op.messageTexts(),
              std::vector<std::string>{"Endstufenfehler einer Achse!\r\nProgramm abgebrochen!"});
    EXPECT_EQ(sent(), (std::vector<std::string>{"SB", "QPE", "SWBC", "SWE", "IFL"}));
    EXPECT_FALSE(state.programRunning);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(control.lastEnd(), RunEnd::PowerStageError);
}

TEST_F(RunControlTest, ProgrammingErrorMarksTheLineAndNamesTheCommand) {
    control.Start();
    replies["SB"] = "00010001";
    replies["INZR"] = "5";
    replies["INPR"] = "9";
    replies["QPPRG N5R"] = "VA 1000 XX 12 WA 1";
    clearSent();
    control.PollTick();
    EXPECT_EQ(view.errorRows, std::vector<int>{5});
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Programming error in line 5\r\nCommand: XX"});
    EXPECT_EQ(control.errorCommand(), "XX");
    EXPECT_FALSE(state.programRunning);
    EXPECT_EQ(control.lastEnd(), RunEnd::ProgrammingError);
    // Polling ends with the stop: no second report at a later tick.
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(std::count(sent().begin(), sent().end(), "SWR"), 0);
}

TEST_F(RunControlTest, ProgramEndingStopsPolling) {
    control.Start();
    replies["SB"] = "00000000";
    control.PollTick();
    EXPECT_FALSE(state.programRunning);
    EXPECT_EQ(control.lastEnd(), RunEnd::Ended);
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(RunControlTest, TimeoutWhilePollingStopsWithAShortTimeout) {
    control.Start();
    std::vector<int> timeoutsSeen;
    line->answers = [&](const std::string& c) {
        timeoutsSeen.push_back(link.timeoutMs);
        return c != "SB" && c != "QPE";
    };
    control.PollTick();
    EXPECT_FALSE(state.programRunning);
    EXPECT_EQ(control.lastEnd(), RunEnd::LinkFailure);
    ASSERT_EQ(timeoutsSeen.size(), 2u); // SB, then the stop's QPE
    EXPECT_EQ(timeoutsSeen[1], 100);
    EXPECT_EQ(link.timeoutMs, 5000);
    // The stop's own "QPE" times out too (after 100 ms), then polling reports.
    EXPECT_EQ(op.messageTexts(), (std::vector<std::string>{"Interface TIMEOUT!", "Interface TIMEOUT!"}));
}

TEST_F(RunControlTest, PollerSkipsItsTurnDuringATransfer) {
    control.Start();
    clearSent();
    state.transferRunning = true;
    control.PollTick();
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(timer.running);
}

TEST_F(RunControlTest, SingleStepFromIdleThenStepToTheNextStop) {
    control.SingleStep();
    EXPECT_EQ(sent(), (std::vector<std::string>{"QPE", "ST", "UPPRG N1A"}));
    EXPECT_TRUE(state.singleStepMode);
    EXPECT_TRUE(state.programRunning);

    // The program stands at a step; the next step runs until the run state is 2 again.
    clearSent();
    replies["SB"] = "00000001";
    int swr = 0;
    replies["IPZR"] = "2";
    replies["IPPR"] = "1";
    line->answers = [&](const std::string& c) {
        if (c == "SWR")
            replies["SWR"] = ++swr < 3 ? "1" : "2";
        return true;
    };
    control.SingleStep();
    EXPECT_EQ(sent(), (std::vector<std::string>{"SB", "SWS", "SWR", "SWR", "SWR", "IPZR", "IPPR"}));
    EXPECT_TRUE(control.stepIdle());
    EXPECT_EQ(view.positions.back(), std::make_pair(2, 1));
}

TEST_F(RunControlTest, RunStateZeroDuringAStepEndsWithTheStopSequence) {
    control.SingleStep();
    clearSent();
    replies["SWR"] = "0";
    control.SingleStep();
    EXPECT_EQ(sent(), (std::vector<std::string>{"SB", "SWS", "SWR", "SB", "QPE", "SWBC", "SWE", "IFL"}));
    EXPECT_FALSE(state.programRunning);
}

TEST_F(RunControlTest, FailedTransmitEndsIdle) {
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
    EXPECT_EQ(sent(), std::vector<std::string>{"QPE"});
    EXPECT_FALSE(state.programRunning);
    EXPECT_FALSE(timer.running);
}

TEST_F(RunControlTest, VariableWatchReadsRowsAndStopsOnFailure) {
    FakeTimer watchTimer;
    VariableWatch watch(link, op, state, watchTimer);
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
    watch.tick();
    EXPECT_TRUE(sent().empty());
    state.programRunning = true;
    watch.tick();
    EXPECT_EQ(sent().size(), 2u);

    watch.choosePeriodic();
    EXPECT_TRUE(watchTimer.running);
    replies["R1R"] = "43";
    line->answers = [](const std::string& c) { return c != "R3R"; };
    link.timeoutMs = 50;
    EXPECT_FALSE(watch.readValues());
    EXPECT_EQ(watch.rows[0].value, "43");
    EXPECT_EQ(watch.rows[2].value, "7");
    EXPECT_FALSE(watchTimer.running);
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Interface TIMEOUT!"});
    EXPECT_EQ(VariableWatch::periodicLabel(250), "Periodic \r\n(250 ms)");
}

} // namespace

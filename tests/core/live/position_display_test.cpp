/*
 * Checks the position display: scale factors and divisors read on open, the track of points polled
 * from the controller, the tooltip at rest, and the stored scale. The transport answers from
 * `replies`, leaves the commands in `silent` unanswered and answers those in `refused` with NAK,
 * so polls can be driven into each result. `line` keeps a pointer to the transport the link owns,
 * to look at the commands it got.
 */
#include "live/position_display.h"

#include "app/app_state.h"
#include "app/memory_profile_store.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "manual_clock.h"
#include "responder_transport.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quendal {
namespace {

using test::ManualClock;
using test::ResponderTransport;
using test::ScriptedOperator;

class PositionDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        link.controllerType = ControllerType::QraWra;
        link.addressPrefix = "0";
        // 0x15 and 0x06 are the ASCII NAK and ACK bytes. A command not in the table is
        // acknowledged with an empty reply.
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            auto t = std::make_unique<ResponderTransport>(
                ControllerType::QraWra,
                [this](const std::string& c) {
                    if (refused.count(c))
                        return ResponderTransport::Reply{'\x15', ""};
                    const auto it = replies.find(c);
                    return ResponderTransport::Reply{'\x06', it == replies.end() ? "" : it->second};
                },
                clock);
            t->answers = [this](const std::string& c) { return silent.count(c) == 0; };
            line = t.get();
            return t;
        });
        ASSERT_TRUE(link.TogglePort("/dev/ttyS0", "115200, n, 8, 1"));
    }

    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    AppState state;
    MemoryProfileStore settings;
    std::map<std::string, std::string> replies{
        {"IAR", "2"}, {"1P3R", "4"}, {"2P3R", "1"}, {"XP20R", "400"}, {"YP20R", "-30"}};
    std::set<std::string> silent;
    std::set<std::string> refused; // answered with NAK
    ResponderTransport* line = nullptr;
    PositionDisplay display{link, op, state, settings};
};

TEST_F(PositionDisplayTest, OpensWithFactorsDivisorsAndTheFirstPoint) {
    ASSERT_TRUE(display.open());
    EXPECT_EQ(display.factor(0), 4.0);
    EXPECT_EQ(display.fieldX(), "8000.00"); // stored 2000 times factor 4
    EXPECT_EQ(display.unitX(), 2000);
    EXPECT_EQ(display.path(), (std::deque<TrackPoint>{{100, -30}}));
    EXPECT_EQ(display.toolTip(), "X = 400, Y = -30");
    // Setting 2000 stores the scale as 2000 / 4 = 500.00, and a window opened afterwards shows 500
    // × 4 = 2000.00.
    display.set("2000", "1000");
    EXPECT_EQ(settings.readString("Settings", "ScaleX").value_or(""), "500.00");
    PositionDisplay again{link, op, state, settings};
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.fieldX(), "2000.00");
}

TEST_F(PositionDisplayTest, OneAxisReadsOnlyX) {
    replies["IAR"] = "1";
    ASSERT_TRUE(display.open());
    EXPECT_EQ(display.path().back(), (TrackPoint{100, 0}));
    EXPECT_EQ(std::count(line->commands.begin(), line->commands.end(), "YP20R"), 0);
}

TEST_F(PositionDisplayTest, PollRecordsMovesAndRefreshesTheToolTipOnceAtRest) {
    ASSERT_TRUE(display.open());
    // The first poll at rest refreshes the tooltip once, and later ones report Unchanged until the
    // position moves.
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::ToolTip);
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::Unchanged);
    replies["XP20R"] = "800";
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::Moved);
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::ToolTip);
    EXPECT_EQ(display.path().size(), 2u);
    state.transferRunning = true;
    line->commands.clear();
    // While a transfer runs the poll is skipped without sending anything.
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::Skipped);
    EXPECT_TRUE(line->commands.empty());
}

TEST_F(PositionDisplayTest, PathKeepsItsLengthDroppingTheOldest) {
    ASSERT_TRUE(display.open());
    for (int i = 1; i <= 30005; ++i) {
        replies["XP20R"] = std::to_string(4 * i);
        // x is 4i / 4 = i, so every poll moves.
        ASSERT_EQ(display.poll(), PositionDisplay::PollResult::Moved);
    }
    EXPECT_EQ(display.path().size(), PositionDisplay::kMaxPoints);
    // The oldest kept point comes from the poll with i = 5, and all earlier points have been
    // dropped.
    EXPECT_EQ(display.path().front().x, 30005 - 30000);
    EXPECT_EQ(display.path().back().x, 30005);
}

TEST_F(PositionDisplayTest, FailedReadShowsTimeoutAndStops) {
    ASSERT_TRUE(display.open());
    silent = {"XP20R"};
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::Failed);
    ASSERT_FALSE(op.messages.empty());
    EXPECT_EQ(op.messages.back().text, "Interface TIMEOUT!");
    EXPECT_EQ(display.path().size(), 1u);
    EXPECT_EQ(display.staleNote(), "not updated: no answer");
    // A failed read adds no point and ends polling. clearView empties the path.
    display.clearView();
    EXPECT_TRUE(display.path().empty());
    // Answered again, Clear View takes a point; polling has ended all the same.
    silent.clear();
    // With answers back, clearView reads one new point, but the stale note stays because polling
    // has ended.
    display.clearView();
    EXPECT_EQ(display.path().size(), 1u);
    EXPECT_EQ(display.staleNote(), "not updated: no answer");
}

// A refused read is no position: no point at 0, 0; the note says why and the
// path goes on once the controller answers again.
TEST_F(PositionDisplayTest, RefusedReadAddsNoPoint) {
    ASSERT_TRUE(display.open());
    refused = {"YP20R"};
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::Refused);
    EXPECT_EQ(display.path().size(), 1u);
    EXPECT_EQ(display.staleNote(), "not updated: refused by the controller");
    refused.clear();
    replies["XP20R"] = "800";
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::Moved);
    // 800 / 4 = 200, and Y keeps its -30.
    EXPECT_EQ(display.path().back(), (TrackPoint{200, -30}));
    EXPECT_EQ(display.staleNote(), "");
}

TEST_F(PositionDisplayTest, RefusedFirstPositionOpensWithAnEmptyPath) {
    refused = {"XP20R"};
    // A refused first position still opens the window, with an empty path.
    ASSERT_TRUE(display.open());
    EXPECT_TRUE(display.path().empty());
    refused.clear();
    EXPECT_EQ(display.poll(), PositionDisplay::PollResult::Moved);
    EXPECT_EQ(display.path().size(), 1u);
}

TEST_F(PositionDisplayTest, NoAxisCountClosesTheWindow) {
    silent = {"IAR"};
    // Without an axis count the window does not open.
    EXPECT_FALSE(display.open());
}

} // namespace
} // namespace quendal

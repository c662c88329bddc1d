#include "live/window_timers.h"
#include "manual_clock.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace std::chrono_literals;

namespace {

TEST(WindowTimersTest, FiresInDeadlineOrderAndKeepsItsCadence) {
    test::ManualClock clock;
    WindowTimers timers(clock);
    timers.start(20, 100);
    timers.start(21, 50);
    clock.advance(40ms);
    EXPECT_TRUE(timers.takeDue().empty());
    clock.advance(70ms); // 110 ms: both due, the 50 ms one first
    EXPECT_EQ(timers.takeDue(), (std::vector<int>{21, 20}));
    timers.stop(21);
    // Serviced 10 ms late, the next tick still comes at 200 ms, not 210.
    EXPECT_EQ(*timers.nextDeadline() - clock.now(), 90ms);
    clock.advance(500ms); // far behind: starts afresh instead of firing in a burst
    EXPECT_EQ(timers.takeDue(), std::vector<int>{20});
    EXPECT_TRUE(timers.takeDue().empty());
    EXPECT_EQ(*timers.nextDeadline() - clock.now(), 100ms);
    EXPECT_EQ(timers.periodMs(20), 100);
    timers.stopAll();
    EXPECT_FALSE(timers.nextDeadline());
}

} // namespace

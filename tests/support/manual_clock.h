#pragma once

#include "app/clock.h"

namespace quendal::test {

// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    time_point now() const override { return m_now; }
    void advance(duration d) { m_now += d; }

private:
    time_point m_now{std::chrono::hours(1)};
};

} // namespace quendal::test

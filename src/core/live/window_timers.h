#pragma once

#include "app/clock.h"

#include <map>
#include <optional>
#include <vector>

namespace quendal {

// The numbered timers of one live window, kept on an injectable clock: the
// window asks which are due and when the next one is, so tests move the clock
// instead of sleeping. A timer fires every period until it is stopped, on
// its cadence: a late tick does not push the following ones back.
class WindowTimers {
public:
    explicit WindowTimers(const Clock& clock) : m_clock(clock) {}

    void start(int id, int periodMs);
    void stop(int id) { m_timers.erase(id); }
    void stopAll() { m_timers.clear(); }
    bool active(int id) const { return m_timers.count(id) != 0; }
    int periodMs(int id) const;

    // The timers due now, earliest first; each is rescheduled one period on.
    std::vector<int> takeDue();
    std::optional<Clock::time_point> nextDeadline() const;
    const Clock& clock() const { return m_clock; }

private:
    struct Timer {
        Clock::duration period;
        Clock::time_point due;
    };
    const Clock& m_clock;
    std::map<int, Timer> m_timers;
};

} // namespace quendal

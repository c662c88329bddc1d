/*
 * Schedules numbered timers in a map keyed by id; each entry holds its period and next due time on
 * the injected clock. The window calls takeDue when it wakes and nextDeadline to learn when to
 * wake next.
 */
#include "live/window_timers.h"

#include <algorithm>

namespace quendal {

void WindowTimers::start(int id, int periodMs) {
    // Periods below 1 ms are raised to 1 ms. Restarting an id replaces its schedule, and the first
    // tick comes one period after the start.
    const Clock::duration period = std::chrono::milliseconds(std::max(periodMs, 1));
    m_timers[id] = Timer{period, m_clock.now() + period};
}

int WindowTimers::periodMs(int id) const {
    const auto it = m_timers.find(id);
    return it == m_timers.end()
               ? 0
               : static_cast<int>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(it->second.period)
                         .count());
}

std::vector<int> WindowTimers::takeDue() {
    const Clock::time_point now = m_clock.now();
    std::vector<std::pair<Clock::time_point, int>> due;
    for (auto& [id, timer] : m_timers)
        if (timer.due <= now) {
            due.emplace_back(timer.due, id);
            // Keeps the cadence of the timer; one that fell a period behind starts afresh.
            timer.due += timer.period;
            if (timer.due <= now)
                timer.due = now + timer.period;
        }
    // Sorted by due time with the id breaking ties, so timers due at the same instant come out
    // lowest id first.
    std::sort(due.begin(), due.end());
    std::vector<int> ids;
    for (const auto& entry : due)
        ids.push_back(entry.second);
    return ids;
}

std::optional<Clock::time_point> WindowTimers::nextDeadline() const {
    // Stays nullopt when no timer runs.
    std::optional<Clock::time_point> next;
    for (const auto& [id, timer] : m_timers)
        if (!next || timer.due < *next)
            next = timer.due;
    return next;
}

} // namespace quendal

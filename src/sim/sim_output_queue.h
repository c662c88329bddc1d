#pragma once

#include "app/clock.h"

#include <deque>
#include <optional>
#include <string>

namespace quendal::sim {

// Reply bytes with the time each may go out on the line, in order, and an
// optional point after which the line is dropped.
class SimOutputQueue {
public:
    // Queues bytes due at `due` (never before what is already queued).
    void push(Clock::time_point due, std::string bytes);
    // Drops the line once everything queued so far has gone out.
    void closeAfterQueued();

    // Removes and returns every byte due at `now`.
    std::string takeDue(Clock::time_point now);
    // Forgets bytes that have already reached the receiver by `now`.
    void dropDue(Clock::time_point now) { (void)takeDue(now); }
    std::optional<Clock::time_point> nextDue() const;
    Clock::time_point lastDue() const { return m_lastDue; }
    bool empty() const { return m_chunks.empty(); }
    bool closed() const { return m_closed; }
    // The drop is queued: the line takes no more bytes to send.
    bool closing() const { return m_closing; }

private:
    struct Chunk {
        Clock::time_point due;
        std::string bytes;
        bool close = false;
    };
    std::deque<Chunk> m_chunks;
    Clock::time_point m_lastDue{};
    bool m_closed = false;
    bool m_closing = false;
};

} // namespace quendal::sim

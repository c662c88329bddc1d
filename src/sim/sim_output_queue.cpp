/*
 * Keeps reply bytes in order of send time. push() raises each due time to the latest one queued
 * and merges bytes with the same due time into the last chunk. closeAfterQueued() adds an empty
 * marker chunk, and takeDue() sets closed() once that marker has passed.
 */
#include "sim_output_queue.h"

#include <algorithm>

namespace quendal::sim {

void SimOutputQueue::push(Clock::time_point due, std::string bytes) {
    m_lastDue = std::max(due, m_lastDue);
    if (!m_chunks.empty() && m_chunks.back().due == m_lastDue && !m_chunks.back().close) {
        m_chunks.back().bytes += bytes;
        return;
    }
    m_chunks.push_back({m_lastDue, std::move(bytes), false});
}

void SimOutputQueue::closeAfterQueued() {
    m_closing = true;
    m_chunks.push_back({m_lastDue, {}, true});
}

std::string SimOutputQueue::takeDue(Clock::time_point now) {
    std::string out;
    while (!m_chunks.empty() && m_chunks.front().due <= now) {
        if (m_chunks.front().close)
            m_closed = true;
        out += m_chunks.front().bytes;
        m_chunks.pop_front();
    }
    return out;
}

std::optional<Clock::time_point> SimOutputQueue::nextDue() const {
    if (m_chunks.empty())
        return std::nullopt;
    return m_chunks.front().due;
}

} // namespace quendal::sim

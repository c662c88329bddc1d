#pragma once

#include "link/transport.h"
#include "manual_clock.h"

#include <deque>
#include <string>
#include <vector>

namespace quendal::test {

// A transport whose replies are scripted as chunks arriving after delays
// measured on a ManualClock. Waiting for input advances the clock instead of sleeping.
class FakeTransport : public Transport {
public:
    struct Chunk {
        std::chrono::milliseconds after; // since the previous chunk (or the last write)
        std::string bytes;
    };

    explicit FakeTransport(ManualClock& clock) : m_clock(clock) {}

    // Replies queued for the next write(); each write() starts the next script.
    std::deque<std::vector<Chunk>> replies;
    std::vector<std::string> writes;
    int purges = 0;
    bool failPurge = false;
    bool loseLine = false;
    std::string pendingInput; // bytes already waiting before a command (purged by purgeInput)

    bool purgeInput() override {
        ++purges;
        pendingInput.clear();
        return !failPurge;
    }

    bool write(std::string_view bytes) override {
        writes.emplace_back(bytes);
        if (!replies.empty() && m_active.empty()) {
            m_active.assign(replies.front().begin(), replies.front().end());
            replies.pop_front();
            m_nextAt = m_clock.now() + m_active.front().after;
        }
        return true;
    }

    ReadResult read(std::string& out, std::chrono::milliseconds wait) override {
        if (loseLine)
            return {0, true};
        if (!pendingInput.empty()) {
            out += pendingInput;
            const std::size_t n = pendingInput.size();
            pendingInput.clear();
            return {n, false};
        }
        const auto until = m_clock.now() + wait;
        if (m_active.empty() || m_nextAt > until) {
            m_clock.advance(wait);
            return {};
        }
        if (m_nextAt > m_clock.now())
            m_clock.advance(m_nextAt - m_clock.now());
        const std::string bytes = m_active.front().bytes;
        m_active.pop_front();
        if (!m_active.empty())
            m_nextAt = m_clock.now() + m_active.front().after;
        out += bytes;
        return {bytes.size(), false};
    }

    std::string name() const override { return "/dev/fake0"; }
    std::string errorText() const override { return "line gone"; }

    // All bytes written, concatenated.
    std::string written() const {
        std::string all;
        for (const auto& w : writes)
            all += w;
        return all;
    }

private:
    ManualClock& m_clock;
    std::deque<Chunk> m_active;
    ManualClock::time_point m_nextAt{};
};

} // namespace quendal::test

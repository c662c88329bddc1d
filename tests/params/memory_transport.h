#pragma once

#include "frame_responder.h"
#include "link/transport.h"
#include "manual_clock.h"

#include <string>

namespace quendal::test {

// An in-process line to a FrameResponder. Waiting for a reply that never
// comes advances the manual clock instead of sleeping.
class MemoryTransport : public Transport {
public:
    MemoryTransport(FrameResponder& responder, ManualClock& clock)
        : m_responder(responder), m_clock(clock) {}

    bool purgeInput() override {
        m_input.clear();
        return true;
    }
    bool write(std::string_view bytes) override {
        m_input += m_responder.feed(bytes);
        return true;
    }
    ReadResult read(std::string& out, std::chrono::milliseconds wait) override {
        if (m_input.empty()) {
            m_clock.advance(wait);
            return {};
        }
        out += m_input;
        const std::size_t n = m_input.size();
        m_input.clear();
        return {n, false};
    }
    std::string name() const override { return "memory"; }
    std::string errorText() const override { return {}; }

private:
    FrameResponder& m_responder;
    ManualClock& m_clock;
    std::string m_input;
};

} // namespace quendal::test

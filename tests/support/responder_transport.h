#pragma once

#include "link/control_bytes.h"
#include "link/controller_type.h"
#include "link/transport.h"
#include "manual_clock.h"

#include <functional>
#include <string>
#include <vector>

namespace quendal::test {

// A controller in a few lines: every framed command is handed to `respond`,
// which returns the status byte and the reply text; the reply is framed for
// the controller family. The commands are kept in `commands`.
class ResponderTransport : public Transport {
public:
    struct Reply {
        char status = ctl::ACK;
        std::string text;
    };
    using Respond = std::function<Reply(const std::string& command)>;
    // Returns false to make the controller fall silent for this command.
    std::function<bool(const std::string& command)> answers = [](const std::string&) { return true; };

    ResponderTransport(ControllerType type, Respond respond, ManualClock& clock)
        : m_type(type), m_respond(std::move(respond)), m_clock(clock) {}

    std::vector<std::string> commands;

    bool purgeInput() override {
        m_pending.clear();
        return true;
    }
    bool write(std::string_view bytes) override {
        m_frame += bytes;
        const std::size_t end = m_frame.rfind(ctl::ETX);
        const bool complete = m_type == ControllerType::Vkl
                                  ? !m_frame.empty() && m_frame.back() == ctl::ETX
                                  : m_frame.size() >= 3 && m_frame.back() == ctl::LF &&
                                        end == m_frame.size() - 3;
        if (!complete)
            return true;
        // STX, address (not for PRQ-alpha), command, ETX [CR LF].
        const std::size_t start = m_type == ControllerType::PrqAlpha ? 1 : 2;
        const std::string command = m_frame.substr(start, end - start);
        m_frame.clear();
        commands.push_back(command);
        if (!answers(command))
            return true;
        const Reply reply = m_respond(command);
        m_pending = std::string(1, ctl::STX) + reply.status + reply.text + ctl::ETX;
        if (m_type != ControllerType::Vkl)
            m_pending += "\r\n";
        return true;
    }
    ReadResult read(std::string& out, std::chrono::milliseconds wait) override {
        if (m_pending.empty())
            m_clock.advance(wait); // a silent controller: time passes instead of sleeping
        const std::size_t n = m_pending.size();
        out += m_pending;
        m_pending.clear();
        return {n, false};
    }
    std::string name() const override { return "/dev/responder"; }
    std::string errorText() const override { return {}; }

private:
    ControllerType m_type;
    Respond m_respond;
    ManualClock& m_clock;
    std::string m_frame;
    std::string m_pending;
};

} // namespace quendal::test

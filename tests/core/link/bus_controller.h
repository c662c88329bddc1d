#pragma once

#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "link/serial_params.h"
#include "link/transport.h"
#include "manual_clock.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quendal::test {

// A controller on a serial bus, as the link's port opener sees it: it hears
// only frames at its own baud rate and address, can insist on a checksum, and
// answers from a table of commands. Waiting for a reply advances the clock.
struct BusController {
    char address = '0';
    int baud = 115200;
    bool requireChecksum = false;
    bool present = true;
    std::map<std::string, std::string> replies{{"IVR", "QRA V2.10"}};
    std::vector<std::string> heard;  // commands it answered, with or without NAK
    std::vector<std::string> opened; // parameter strings the PC opened the port with
    std::string failOpenMessage;     // when set, opening the port fails with this text

    // Installs this controller behind the link's serial ports.
    void attach(ControllerLink& link, ManualClock& clock);
};

class BusLine final : public Transport {
public:
    BusLine(BusController& controller, ManualClock& clock, int baud)
        : m_controller(controller), m_clock(clock), m_baud(baud) {}

    bool purgeInput() override {
        m_pending.clear();
        return true;
    }

    bool write(std::string_view frame) override {
        if (!m_controller.present || m_baud != m_controller.baud || frame.size() < 4 ||
            frame[0] != ctl::STX || frame[1] != m_controller.address)
            return true;
        const std::size_t end = frame.find(ctl::ETX);
        const std::size_t colon = frame.find(':');
        const bool checked = colon != std::string_view::npos && colon < end;
        const std::string command(frame.substr(2, (checked ? colon : end) - 2));
        m_controller.heard.push_back(command);
        if (m_controller.requireChecksum && !checked) {
            m_pending = std::string{ctl::STX, ctl::NAK, ctl::ETX, ctl::CR, ctl::LF};
            return true;
        }
        const auto it = m_controller.replies.find(command);
        const std::string text = it == m_controller.replies.end() ? std::string() : it->second;
        m_pending = std::string{ctl::STX, ctl::ACK} + text;
        if (checked)
            m_pending += ":00";
        m_pending += std::string{ctl::ETX, ctl::CR, ctl::LF};
        return true;
    }

    ReadResult read(std::string& out, std::chrono::milliseconds wait) override {
        if (m_pending.empty()) {
            m_clock.advance(wait);
            return {};
        }
        out += m_pending;
        const std::size_t n = m_pending.size();
        m_pending.clear();
        return {n, false};
    }

    std::string name() const override { return "/dev/ttyBUS"; }
    std::string errorText() const override { return {}; }

private:
    BusController& m_controller;
    ManualClock& m_clock;
    int m_baud;
    std::string m_pending;
};

inline void BusController::attach(ControllerLink& link, ManualClock& clock) {
    link.setPortOpener([this, &clock](const std::string&, const std::string& params,
                                      std::string& message) -> std::unique_ptr<Transport> {
        opened.push_back(params);
        if (!failOpenMessage.empty()) {
            message = failOpenMessage;
            return nullptr;
        }
        const auto parsed = SerialParams::parse(params);
        return std::make_unique<BusLine>(*this, clock, parsed ? parsed->baud : 0);
    });
}

} // namespace quendal::test

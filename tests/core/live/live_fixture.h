#pragma once

#include "app/app_state.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "manual_clock.h"
#include "responder_transport.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quendal::test {

// A controller answering from a table; `heard` keeps every command it got,
// also those it left unanswered while not present.
struct ScriptedController {
    std::map<std::string, std::string> replies;
    std::vector<std::string> heard;
    bool present = true;
    std::set<std::string> refused; // answered with NAK
};

// A live window's logic against a scripted controller on a manual clock.
class LiveFixture : public testing::Test {
protected:
    void attach(ControllerType type) {
        StringTable::instance().setLanguage(Language::English);
        link.controllerType = type;
        state.controllerType = type;
        link.addressPrefix = type == ControllerType::PrqAlpha ? "" : "0";
        link.intervalMs = interval;
        link.setPortOpener([this, type](const std::string&, const std::string&, std::string&) {
            auto transport = std::make_unique<ResponderTransport>(
                type,
                [this](const std::string& command) {
                    if (controller.refused.count(command))
                        return ResponderTransport::Reply{ctl::NAK, ""};
                    const auto it = controller.replies.find(command);
                    return ResponderTransport::Reply{
                        ctl::ACK, it == controller.replies.end() ? "" : it->second};
                },
                clock);
            transport->answers = [this](const std::string& command) {
                controller.heard.push_back(command);
                return controller.present;
            };
            return transport;
        });
        ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    }
    // Moves the clock and lets the window's due timers run.
    template <class Window> void after(Window& window, int ms) {
        clock.advance(std::chrono::milliseconds(ms));
        window.serviceTimers();
    }
    std::vector<std::string> heardSince(std::size_t from) const {
        return {controller.heard.begin() + static_cast<std::ptrdiff_t>(from),
                controller.heard.end()};
    }

    int interval = 100;
    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    AppState state;
    ScriptedController controller;
};

} // namespace quendal::test

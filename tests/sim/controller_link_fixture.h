#pragma once

#include "link/controller_link.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"
#include "sim_transport.h"
#include "manual_clock.h"

#include <gtest/gtest.h>

namespace quendal::sim {

// The real ControllerLink with the real SerialPort on the pty of a simulator
// serving on a background thread.
struct PtyLinkFixture {
    explicit PtyLinkFixture(SimBus& bus) : server(bus, {}), link(op) {
        std::string error;
        started = server.start(error);
        EXPECT_TRUE(started) << error;
    }

    bool open(ControllerType type, const std::string& params) {
        link.controllerType = type;
        link.addressPrefix = "0";
        return started && link.TogglePort(server.ptyPath(), params);
    }

    SimServer server;
    quendal::test::ScriptedOperator op;
    ControllerLink link;
    bool started = false;
};

} // namespace quendal::sim

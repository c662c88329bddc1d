#pragma once

#include "link/controller_link.h"
#include "program_memory.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendal::test {

// A simulated controller serving a pseudo-terminal on a background thread,
// and the real ControllerLink with the real SerialPort open on it.
class PtySimLink {
public:
    explicit PtySimLink(ControllerType type) : server(bus, {}), link(op) {
        bus.addController(type, '0');
        std::string error;
        const bool started = server.start(error);
        EXPECT_TRUE(started) << error;
        link.controllerType = type;
        link.addressPrefix = type == ControllerType::PrqAlpha ? "" : "0";
        opened = started && link.TogglePort(server.ptyPath(), "115200, n, 8, 1");
        EXPECT_TRUE(opened) << link.lastOpenError();
    }

    // The controller's program memory, for a test to look at or change while
    // the server thread runs: hold the lock while touching it.
    template <class F> auto withMemory(F f) {
        auto lock = bus.lock();
        return f(bus.controller(0).state<sim::ProgramMemory>());
    }
    void store(const std::string& name, std::vector<std::string> lines) {
        withMemory([&](sim::ProgramMemory& m) { m.store(name, std::move(lines)); });
    }
    std::vector<std::string> programNames() {
        return withMemory([](sim::ProgramMemory& m) {
            std::vector<std::string> names;
            for (const auto& p : m.programs())
                names.push_back(p.name);
            return names;
        });
    }
    std::vector<std::string> stored(const std::string& name) {
        return withMemory([&](sim::ProgramMemory& m) {
            const auto* lines = m.find(name);
            return lines ? *lines : std::vector<std::string>{"<missing>"};
        });
    }

    sim::SimBus bus;
    sim::SimServer server;
    ScriptedOperator op;
    ControllerLink link;
    bool opened = false;
};

} // namespace quendal::test

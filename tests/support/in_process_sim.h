#pragma once

#include "link/controller_link.h"
#include "manual_clock.h"
#include "sim_bus.h"
#include "sim_transport.h"

#include <string>
#include <vector>

namespace quendal::test {

// A simulated controller wired straight to a ControllerLink: the link's
// port opener hands out a SimTransport on `bus`, and time moves on a manual
// clock whenever the link waits, so time-outs cost nothing.
class InProcessSim {
public:
    InProcessSim() = default;
    explicit InProcessSim(ControllerType type, char address = '0') { addController(type, address); }
    sim::SimController& addController(ControllerType type, char address = '0') {
        return bus.addController(type, address);
    }

    // Opens `link` on the simulator (type and address set to the controller's).
    bool attach(ControllerLink& link);
    sim::SimController& controller() { return bus.controller(0); }

    // The command texts the bus heard, in order, without frame and address
    // (frames sent without checksum).
    std::vector<std::string> commands() { return commandsHeardBy(bus); }
    // The same for any bus (a served one: hold its lock).
    static std::vector<std::string> commandsHeardBy(sim::SimBus& bus);
    void clearCommands() { bus.log().clear(); }

    ManualClock clock;
    sim::SimBus bus;
};

} // namespace quendal::test

#pragma once

#include "link/controller_type.h"

#include <memory>
#include <string>

namespace quendal::sim {
class SimBus;
class SimServer;
} // namespace quendal::sim

// A simulated controller served on a pseudo-terminal of its own for the
// length of a run (quendal-vode --simulate). The program opens pty() as its port.
class SimulatedController {
public:
    SimulatedController(quendal::ControllerType type, int baud = 115200);
    ~SimulatedController();
    SimulatedController(const SimulatedController&) = delete;
    SimulatedController& operator=(const SimulatedController&) = delete;

    // False with a reason when the pty could not be made.
    bool start(std::string& error);
    const std::string& pty() const;
    quendal::sim::SimBus& bus() { return *m_bus; }

private:
    std::unique_ptr<quendal::sim::SimBus> m_bus;
    std::unique_ptr<quendal::sim::SimServer> m_server;
};

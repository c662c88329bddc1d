#pragma once

#include "link/controller_type.h"

#include <chrono>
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
    // How long the controller takes for one program line. At the pace of a
    // real machine a program runs long enough to be paused and watched.
    static constexpr std::chrono::milliseconds kOperatorPace{500};
    void setProgramLineTime(std::chrono::milliseconds perLine);
    quendal::sim::SimBus& bus() { return *m_bus; }

private:
    std::unique_ptr<quendal::sim::SimBus> m_bus;
    std::unique_ptr<quendal::sim::SimServer> m_server;
};

/*
 * Puts one simulated controller at address '0' on a bus and serves that bus through a server whose
 * pseudo-terminal pty() names. The destructor stops the server; declared after the bus, the server
 * is also freed before it.
 */
#include "app/simulated_controller.h"

#include "program_run.h"
#include "sim_bus.h"
#include "sim_controller.h"
#include "sim_server.h"

SimulatedController::SimulatedController(quendal::ControllerType type, int baud)
    : m_bus(std::make_unique<quendal::sim::SimBus>(baud)) {
    m_bus->addController(type, '0');
    m_server = std::make_unique<quendal::sim::SimServer>(*m_bus, quendal::sim::SimServerOptions{});
}

SimulatedController::~SimulatedController() {
    m_server->stop();
}

bool SimulatedController::start(std::string& error) {
    return m_server->start(error);
}

void SimulatedController::setProgramLineTime(std::chrono::milliseconds perLine) {
    // The bus lock is held while the controller's state changes, since the server works on the
    // same bus.
    const auto lock = m_bus->lock();
    m_bus->controller(0).state<quendal::sim::ProgramRun>().lineTime = perLine;
}

const std::string& SimulatedController::pty() const {
    return m_server->ptyPath();
}

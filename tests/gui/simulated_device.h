#pragma once
// A simulated controller served on a pseudo-terminal under a name of its own,
// as /dev/serial/by-id names an adapter: it can be pulled out and plugged in
// again under the same name.
#include "link/controller_type.h"
#include "sim_bus.h"
#include "sim_server.h"

#include <functional>
#include <memory>
#include <string>

namespace quendal::test {

class SimulatedDevice {
public:
    explicit SimulatedDevice(std::string path) : m_path(std::move(path)) {}

    // `setUp` prepares the controller before the line is served.
    bool plugIn(ControllerType type, std::string& error,
                const std::function<void(sim::SimController&)>& setUp = {}) {
        m_bus = std::make_unique<sim::SimBus>(115200);
        sim::SimController& controller = m_bus->addController(type, '0');
        if (setUp)
            setUp(controller);
        m_server =
            std::make_unique<sim::SimServer>(*m_bus, sim::SimServerOptions{true, m_path, {}});
        return m_server->start(error);
    }
    void unplug() {
        m_server.reset();
        m_bus.reset();
    }
    bool pluggedIn() const { return m_bus != nullptr; }
    // The bus of the device plugged in; tests lock it around changes.
    sim::SimBus& bus() const { return *m_bus; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::unique_ptr<sim::SimBus> m_bus;
    std::unique_ptr<sim::SimServer> m_server;
};

} // namespace quendal::test

/*
 * Connects a ControllerLink to the in-process simulated bus and extracts the command texts the bus
 * logged.
 */
#include "in_process_sim.h"

#include "link/control_bytes.h"

namespace quendal::test {

// Copies the first controller's type and address, giving no prefix for PRQ-alpha. It then replaces
// the port opener with one that returns a SimTransport on the bus and ignores the path and
// parameters.
bool InProcessSim::attach(ControllerLink& link) {
    link.controllerType = controller().type;
    link.addressPrefix =
        controller().type == ControllerType::PrqAlpha ? "" : std::string(1, controller().address);
    link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
        auto transport = std::make_unique<sim::SimTransport>(bus, clock);
        transport->setIdleCallback([this](std::chrono::milliseconds wait) { clock.advance(wait); });
        return transport;
    });
    return link.TogglePort("/dev/ttyS0", "115200, n, 8, 1");
}

std::vector<std::string> InProcessSim::commandsHeardBy(sim::SimBus& bus) {
    // Skips STX and, except for PRQ-alpha, the address byte. Records with no ETX at or after that
    // point are dropped.
    const std::size_t skip = bus.dialect() == ControllerType::PrqAlpha ? 1 : 2;
    std::vector<std::string> texts;
    for (const sim::SimFrameRecord& record : bus.log().records()) {
        const std::size_t etx = record.raw.find(ctl::ETX);
        if (etx == std::string::npos || etx < skip)
            continue;
        texts.push_back(record.raw.substr(skip, etx - skip));
    }
    return texts;
}

} // namespace quendal::test

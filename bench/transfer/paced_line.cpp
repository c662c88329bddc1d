/*
 * Brings up one simulated controller, its pseudo-terminal server and the link, then reads the
 * bus's frame log to give wire time and frame count, clears it between runs, and replays the
 * logged frames over a bare loop to measure a floor.
 */
#include "paced_line.h"

#include "frame_replay.h"

namespace quendal::bench {

namespace {
constexpr const char* kPortParams = "115200, n, 8, 1";
} // namespace

PacedLine::PacedLine(ControllerType type, bool pace) : server(bus, {}), link(op) {
    bus.addController(type, '0');
    bus.setPace(pace);
    if (!server.start(failure))
        return;
    link.controllerType = type;
    // PrqAlpha links use an empty address prefix; every other type addresses the controller
    // registered at '0' above.
    link.addressPrefix = type == ControllerType::PrqAlpha ? "" : "0";
    if (!link.TogglePort(server.ptyPath(), kPortParams))
        failure = link.lastOpenError();
}

double PacedLine::wireSeconds() {
    std::size_t characters = 0;
    for (const sim::SimFrameRecord& record : bus.log().records())
        characters += record.raw.size() + record.reply.size();
    // Ten bits per character at kBaud: for example, 1152 command and reply characters give 11520 /
    // 115200 = 0.1 s.
    return static_cast<double>(characters) * 10.0 / kBaud;
}

std::size_t PacedLine::frameCount() { return bus.log().records().size(); }

void PacedLine::clearLog() {
    auto lock = bus.lock();
    bus.log().clear();
}

std::optional<double> PacedLine::replayFloor(const std::function<void()>& prepare) {
    std::vector<sim::SimFrameRecord> records;
    {
        auto lock = bus.lock();
        // The records are copied under the bus lock, and prepare runs under that same lock, so the
        // simulator cannot log or answer anything in between.
        records = bus.log().records();
        if (prepare)
            prepare();
    }
    // This first toggle closes the link's port so the replay is the only user of the
    // pseudo-terminal; the second reopens it, and a failed reopen yields nothing even when the
    // replay itself succeeded.
    link.TogglePort(server.ptyPath(), kPortParams); // the replay needs the port
    const auto seconds = replaySeconds(server.ptyPath(), link.controllerType, records);
    if (!link.TogglePort(server.ptyPath(), kPortParams))
        return std::nullopt;
    return seconds;
}

} // namespace quendal::bench

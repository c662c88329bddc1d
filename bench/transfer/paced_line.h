#pragma once

#include "app/app_state.h"
#include "cpu_latency_request.h"
#include "link/controller_link.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"
#include "transfer/transfer_context.h"

#include <functional>
#include <optional>
#include <string>

namespace quendal::bench {

// A link to one simulated controller over a pseudo-terminal, the simulator
// paced like a real 115200-baud line when asked, for the transfer benchmarks.
// failure is empty when the line is up.
struct PacedLine {
    static constexpr int kBaud = 115200;

    PacedLine(ControllerType type, bool pace);

    // Line time of the frames received since the log was last cleared and
    // of their replies (10 bits per character).
    double wireSeconds();
    std::size_t frameCount();
    void clearLog();

    // The floor for the logged exchange: closes the link's port, replays the
    // frames with a bare write/poll/read loop (replaySeconds) and opens the
    // port again. `prepare` runs under the bus lock before the replay and
    // puts the controller back in the state the run started from.
    std::optional<double> replayFloor(const std::function<void()>& prepare = {});

    CpuLatencyRequest cpuLatency;
    sim::SimBus bus{kBaud};
    sim::SimServer server;
    test::ScriptedOperator op;
    ControllerLink link;
    AppState appState;
    TransferContext context{link, op, appState, {}};
    std::string failure;
};

} // namespace quendal::bench

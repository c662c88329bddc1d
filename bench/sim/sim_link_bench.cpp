// Request/reply rate of the program's link against the simulated controller:
// in-process, over a pseudo-terminal, and over a pseudo-terminal paced like a
// real 115200-baud line.
#include "link/controller_link.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"
#include "sim_transport.h"

#include <benchmark/benchmark.h>


using namespace quendal;
using namespace quendal::sim;

namespace {

using SilentOperator = quendal::test::ScriptedOperator;

// One IVR request and its reply per iteration; the first missing reply marks the run as errored
// and ends the loop. kIsRate divides the iteration count by elapsed time, giving transactions per
// second.
void runIvr(benchmark::State& state, ControllerLink& link) {
    std::string reply;
    for (auto _ : state) {
        if (!link.SendCommand("IVR", reply, false)) {
            state.SkipWithError("no reply");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
    state.counters["transactions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_IvrInProcess(benchmark::State& state) {
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0');
    SilentOperator op;
    ControllerLink link(op);
    // The port opener is replaced by a factory returning a SimTransport over the bus, so the name
    // "sim" never reaches a device and no pseudo-terminal is involved.
    link.setPortOpener([&](const std::string&, const std::string&, std::string&) {
        return std::make_unique<SimTransport>(bus);
    });
    link.controllerType = ControllerType::QraWra;
    link.addressPrefix = "0";
    link.TogglePort("sim", "115200, n, 8, 1");
    runIvr(state, link);
}
BENCHMARK(BM_IvrInProcess);

void BM_IvrOverPty(benchmark::State& state) {
    SimBus bus(115200);
    bus.addController(ControllerType::QraWra, '0');
    // Argument 1 makes the bus pace its replies like the 115200-baud line it was built with; 0
    // answers as fast as it can.
    bus.setPace(state.range(0) != 0);
    SimServer server(bus, {});
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SilentOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::QraWra;
    link.addressPrefix = "0";
    if (!link.TogglePort(server.ptyPath(), "115200, n, 8, 1")) {
        state.SkipWithError(link.lastOpenError().c_str());
        return;
    }
    runIvr(state, link);
}
// Real time is used because the wait happens in the server and the pseudo-terminal, not on this
// thread's CPU, which CPU time would leave out.
BENCHMARK(BM_IvrOverPty)->Arg(0)->Arg(1)->ArgName("paced")->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// The shared controller: request/reply rate and a 1000-line program send
// through the server (client link in ComServer mode over loopback, server
// on its own thread with the serial link to the simulator's pseudo-terminal)
// beside the same work straight over the serial link, in one run.
// Argument: 1 paces the simulator like a real 115200-baud line.
#include "app/app_state.h"
#include "link/controller_link.h"
#include "link/ethernet_connection.h"
#include "link/link_server.h"
#include "program_memory.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"
#include "transfer/program_transfer.h"
#include "transfer/transfer_context.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace quendal;
using namespace quendal::sim;

namespace {

using SilentOperator = quendal::test::ScriptedOperator;

// The simulated QRA/WRA controller on a pty with the serial link open to it,
// and, when asked, the server and a ComServer client link in front of it.
struct Setup {
    // Stops at the first step that fails and leaves its message in failure; callers must check
    // failure before using link().
    Setup(bool pace, bool throughServer) : server(bus, {}) {
        bus.addController(ControllerType::QraWra, '0');
        bus.log().setKeepRecords(false);
        bus.setPace(pace);
        std::string error;
        if (!server.start(error)) {
            failure = error;
            return;
        }
        serial.controllerType = ControllerType::QraWra;
        serial.addressPrefix = "0";
        if (!serial.TogglePort(server.ptyPath(), "115200, n, 8, 1")) {
            failure = serial.lastOpenError();
            return;
        }
        // Without the server, the serial link is the one measured and setup ends here.
        if (!throughServer)
            return;
        LinkServerOptions options;
        // The client connects to the port the server reports afterwards through port(), not to
        // this value.
        options.listen.port = "0";
        // The server drives the serial link; the callback drops each message it is given.
        linkServer = std::make_unique<LinkServer>(serial, options, [](const std::string&) {});
        if (!linkServer->open(error)) {
            failure = error;
            return;
        }
        // run() blocks on its own thread until the destructor calls requestStop and joins it.
        serverThread = std::thread([this] { linkServer->run(); });
        client.controllerType = ControllerType::QraWra;
        // A temporary connection attaches the client link to the server over loopback; only its
        // return value decides failure.
        if (!EthernetConnection(client, clientOp)
                 .connectComServer("127.0.0.1", std::to_string(linkServer->port())))
            failure = "the client did not connect";
    }
    // Only a started thread is stopped and joined; the members are then destroyed in reverse
    // order, so the client link goes before the server object and the serial link it drives.
    ~Setup() {
        if (serverThread.joinable()) {
            linkServer->requestStop();
            serverThread.join();
        }
    }
    // Picks the client whenever a server object exists; callers check failure first, so a setup
    // that failed part way is never measured.
    ControllerLink& link() { return linkServer ? client : serial; }

    // Declared before server, which is constructed from it; declaration order, not the initializer
    // list, decides which is built first.
    SimBus bus{115200};
    SimServer server;
    SilentOperator serialOp;
    ControllerLink serial{serialOp};
    std::unique_ptr<LinkServer> linkServer;
    std::thread serverThread;
    SilentOperator clientOp;
    ControllerLink client{clientOp};
    std::string failure;
};

void requestReply(benchmark::State& state, bool throughServer) {
    // A nonzero argument paces the simulator like a real 115200-baud line.
    Setup setup(state.range(0) != 0, throughServer);
    if (!setup.failure.empty()) {
        state.SkipWithError(setup.failure.c_str());
        return;
    }
    std::string reply;
    for (auto _ : state) {
        if (!setup.link().SendCommand("IVR", reply, false)) {
            state.SkipWithError("no reply");
            break;
        }
    }
    // kIsRate divides the iteration count by the run's time, giving replies per second.
    state.counters["transactions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_IvrDirectSerial(benchmark::State& state) {
    requestReply(state, false);
}
void BM_IvrThroughServer(benchmark::State& state) {
    requestReply(state, true);
}
// Each runs unpaced and paced, so the server's overhead can be read against the direct serial link
// at the same speed.
BENCHMARK(BM_IvrDirectSerial)->Arg(0)->Arg(1)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_IvrThroughServer)->Arg(0)->Arg(1)->UseRealTime()->MinTime(1.0);

std::vector<std::string> thousandLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back("MA " + std::to_string(i * 37 % 20000) + " ; step " + std::to_string(i));
    return lines;
}

void sendProgram(benchmark::State& state, bool throughServer) {
    Setup setup(state.range(0) != 0, throughServer);
    if (!setup.failure.empty()) {
        state.SkipWithError(setup.failure.c_str());
        return;
    }
    AppState appState;
    SilentOperator& op = throughServer ? setup.clientOp : setup.serialOp;
    TransferContext context{setup.link(), op, appState, {}};
    const NamedProgram program{"BENCH", thousandLines(), false};
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The controller's program memory is cleared with the timer paused and the bus lock
            // held, so every send starts from the same empty memory.
            auto lock = setup.bus.lock();
            setup.bus.controller(0).state<ProgramMemory>().clear();
        }
        state.ResumeTiming();
        // A new transfer for each send over the same context; one failed send ends the whole
        // benchmark with an error.
        if (!ProgramTransfer(context).sendProgram(program)) {
            state.SkipWithError("the program did not reach the controller");
            return;
        }
    }
}

void BM_SendProgramDirectSerial(benchmark::State& state) {
    sendProgram(state, false);
}
void BM_SendProgramThroughServer(benchmark::State& state) {
    sendProgram(state, true);
}
// Only paced, three sends each.
BENCHMARK(BM_SendProgramDirectSerial)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SendProgramThroughServer)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

// Request/reply rate of the program's link against the simulated controller:
// in-process, over a pseudo-terminal (beside a minimal raw loop against the
// same simulator), over a pseudo-terminal paced like a real 115200-baud line,
// and the CPU the link uses while it waits for a late reply.
#include "link/command_frame.h"
#include "link/controller_link.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"
#include "sim_transport.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace quendal;
using namespace quendal::sim;

namespace {

using SilentOperator = quendal::test::ScriptedOperator;

// Serves the bus on a pseudo-terminal and opens the link to its QRA
// controller at address 0; skips the benchmark when either fails.
bool openOverPty(benchmark::State& state, SimServer& server, ControllerLink& link) {
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    link.controllerType = ControllerType::QraWra;
    link.addressPrefix = "0";
    if (!link.TogglePort(server.ptyPath(), "115200, n, 8, 1")) {
        state.SkipWithError(link.lastOpenError().c_str());
        return false;
    }
    return true;
}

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
    bus.log().setKeepRecords(false);
    SilentOperator op;
    ControllerLink link(op);
    link.setPortOpener([&](const std::string&, const std::string&, std::string&) {
        return std::make_unique<SimTransport>(bus);
    });
    link.controllerType = ControllerType::QraWra;
    link.addressPrefix = "0";
    link.TogglePort("sim", "115200, n, 8, 1");
    runIvr(state, link);
}
BENCHMARK(BM_IvrInProcess)->UseRealTime();

void BM_IvrOverPty(benchmark::State& state) {
    SimBus bus(115200);
    bus.addController(ControllerType::QraWra, '0');
    bus.log().setKeepRecords(false);
    bus.setPace(state.range(0) != 0);
    SimServer server(bus, {});
    SilentOperator op;
    ControllerLink link(op);
    if (!openOverPty(state, server, link))
        return;
    runIvr(state, link);
}
BENCHMARK(BM_IvrOverPty)->Arg(0)->Arg(1)->ArgName("paced")->UseRealTime();

// The least a program can do on the same simulator: write the frame, poll,
// read up to the terminator.
void BM_IvrRawLoop(benchmark::State& state) {
    SimBus bus(115200);
    bus.addController(ControllerType::QraWra, '0');
    bus.log().setKeepRecords(false);
    SimServer server(bus, {});
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int fd = open(server.ptyPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    cfsetspeed(&tio, B115200);
    tcsetattr(fd, TCSANOW, &tio);
    const std::string frame = BuildFrame("IVR", ControllerType::QraWra, "0", false);
    std::string reply;
    char buf[4096];
    for (auto _ : state) {
        tcflush(fd, TCIFLUSH);
        if (write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) {
            state.SkipWithError("write failed");
            break;
        }
        reply.clear();
        while (reply.empty() || reply.back() != '\n') {
            pollfd pfd{fd, POLLIN, 0};
            if (poll(&pfd, 1, 5000) <= 0)
                break;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n > 0)
                reply.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    state.counters["transactions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IvrRawLoop)->UseRealTime();

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// CPU time this process spends while the controller takes 3 s to answer.
// The simulator runs on its own thread of this process and sleeps meanwhile.
void BM_WaitForLateReply(benchmark::State& state) {
    SimBus bus(115200);
    bus.addController(ControllerType::QraWra, '0');
    SimMisbehaviour late;
    late.late = std::chrono::milliseconds(3000);
    bus.setMisbehaviour(late);
    SimServer server(bus, {});
    SilentOperator op;
    ControllerLink link(op);
    if (!openOverPty(state, server, link))
        return;
    std::string reply;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpuStart = cpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        if (!link.SendCommand("IVR", reply, false)) {
            state.SkipWithError("no reply");
            break;
        }
        cpu += cpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_WaitForLateReply)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Transactions per second over a pseudo-terminal against quendal-sim, the
// controller link beside a minimal raw loop, and the CPU the link uses while
// it waits for a late reply.
#include "app/operator.h"
#include "link/command_frame.h"
#include "link/controller_link.h"
#include "sim_process.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace quendal;

namespace {

// Never shows anything and answers every prompt at once: No to questions, the proposed name for
// program names, nothing for files and lists, so no link call waits on a user.
class SilentOperator : public Operator {
public:
    void message(const std::string&, MessageIcon) override {}
    Answer question(const std::string&, Buttons, MessageIcon) override { return Answer::No; }
    std::optional<std::string> askProgramName(const std::string& p, int) override { return p; }
    std::optional<std::filesystem::path> chooseOpenFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<int> chooseFromList(const ListRequest&) override { return {}; }
    void progressBegin(int, int, int) override {}
    void progressSetPosition(int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    bool progressActive() const override { return false; }
    void statusText(StatusPane, const std::string&) override {}
    void pump() override {}
    bool mainWindowAlive() const override { return true; }
};

// CPU time of the whole process, all threads included, in seconds.
double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_LinkTransaction(benchmark::State& state) {
    // firstLine() of the started simulator is used as the port path below.
    test::SimProcess sim({"--type", "vkl"});
    SilentOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::Vkl;
    link.addressPrefix = "0";
    // The short-circuit keeps firstLine from being opened when the simulator did not start.
    if (!sim.started() || !link.TogglePort(sim.firstLine(), "115200, n, 8, 1")) {
        state.SkipWithError("simulator not reachable");
        return;
    }
    std::string reply;
    for (auto _ : state)
        if (!link.SendCommand("IVR", reply, false))
            state.SkipWithError("transaction failed");
    // Each item is one transaction, so items per second are transactions per second.
    state.SetItemsProcessed(state.iterations());
}

// The least a program can do: write the frame, poll, read up to the terminator.
void BM_RawLoop(benchmark::State& state) {
    test::SimProcess sim({"--type", "vkl"});
    // Non-blocking, so read returns at once when nothing has arrived; poll does the waiting.
    const int fd = open(sim.firstLine().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        state.SkipWithError("simulator not reachable");
        return;
    }
    termios tio{};
    tcgetattr(fd, &tio);
    // Raw mode, so no byte is translated or held back for line editing.
    cfmakeraw(&tio);
    cfsetspeed(&tio, B115200);
    tcsetattr(fd, TCSANOW, &tio);
    const std::string frame = BuildFrame("IVR", ControllerType::Vkl, "0", false);
    char buf[4096];
    for (auto _ : state) {
        if (write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()))
            state.SkipWithError("write failed");
        for (bool done = false; !done;) {
            pollfd pfd{fd, POLLIN, 0};
            // Waits up to 5 s for input; read is tried afterwards whatever poll returned.
            poll(&pfd, 1, 5000);
            const ssize_t n = read(fd, buf, sizeof buf);
            // Only the last byte of each read is checked, so a reply arriving in two chunks ends
            // the loop only once a chunk ends in the terminator; a zero-byte read gives up on the
            // reply.
            done = n > 0 && buf[n - 1] == '\x03';
            if (n == 0)
                break;
        }
    }
    close(fd);
    state.SetItemsProcessed(state.iterations());
}

// CPU time of the waiting process while the controller takes 3 s to answer.
void BM_WaitForLateReply(benchmark::State& state) {
    // Each reply comes 3 s late, so a transaction is mostly waiting.
    test::SimProcess sim({"--type", "vkl", "--late-ms", "3000"});
    SilentOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::Vkl;
    link.addressPrefix = "0";
    if (!sim.started() || !link.TogglePort(sim.firstLine(), "115200, n, 8, 1")) {
        state.SkipWithError("simulator not reachable");
        return;
    }
    std::string reply;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        // CPU and wall time are taken around the same single call, so their ratio is the share of
        // one core used while waiting.
        const double cpu0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        if (!link.SendCommand("IVR", reply, false))
            state.SkipWithError("transaction failed");
        cpu += cpuSeconds() - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // For example, 0.03 s of CPU over 6 s of wall time across both iterations gives 0.005.
    state.counters["cpu_share_of_one_core"] = cpu / wall;
    state.counters["wait_s"] = wall / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_LinkTransaction)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RawLoop)->MinTime(2.0)->UseRealTime();
// Two iterations, since each takes about 3 s.
BENCHMARK(BM_WaitForLateReply)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

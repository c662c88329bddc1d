// Sending and receiving a 1000-line program over a pseudo-terminal with the
// simulated controller paced like a real 115200-baud line (10 bits per
// character, both directions), beside the time the bytes need on the wire.
#include "link/controller_link.h"
#include "program_memory.h"
#include "program_memory_commands.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"
#include "transfer/program_transfer.h"
#include "cpu_latency_request.h"
#include "frame_replay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

using namespace quendal;
using namespace quendal::sim;

namespace {

constexpr int kBaud = 115200;
constexpr int kLines = 1000;

std::vector<std::string> thousandLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back("MA " + std::to_string(i * 37 % 20000) + " ; step " + std::to_string(i));
    return lines;
}

// Seconds the received frames and the replies of this run need on the line.
double wireSeconds(SimBus& bus) {
    std::size_t characters = 0;
    for (const SimFrameRecord& record : bus.log().records())
        characters += record.raw.size() + record.reply.size();
    return static_cast<double>(characters) * 10.0 / kBaud;
}

struct PacedLine {
    PacedLine(ControllerType type, bool pace) : server(bus, {}), link(op) {
        bus.addController(type, '0');
        bus.setPace(pace);
        std::string error;
        if (!server.start(error)) {
            failure = error;
            return;
        }
        link.controllerType = type;
        link.addressPrefix = type == ControllerType::PrqAlpha ? "" : "0";
        if (!link.TogglePort(server.ptyPath(), "115200, n, 8, 1"))
            failure = link.lastOpenError();
    }
    ProgramMemory& memory() { return bus.controller(0).state<ProgramMemory>(); }

    bench::CpuLatencyRequest cpuLatency;
    SimBus bus{kBaud};
    SimServer server;
    quendal::test::ScriptedOperator op;
    ControllerLink link;
    AppState appState;
    TransferContext context{link, op, appState, {}};
    std::string failure;
};

struct Totals {
    double seconds = 0;
    double wire = 0;
    double floor = 0; // the same frames replayed by a bare loop
    int runs = 0;
    std::size_t frames = 0;
};

void countRun(PacedLine& line, Totals& totals) {
    auto lock = line.bus.lock();
    totals.wire += wireSeconds(line.bus);
    totals.frames += line.bus.log().records().size();
    ++totals.runs;
}

// Closes the link's port, replays this run's frames with a bare write/poll/
// read loop and opens the port again; `prepare` puts the controller back in
// the state the run started from.
bool addFloor(PacedLine& line, Totals& totals, const std::function<void()>& prepare) {
    std::vector<SimFrameRecord> records;
    {
        auto lock = line.bus.lock();
        records = line.bus.log().records();
        prepare();
    }
    line.link.TogglePort(line.server.ptyPath(), "115200, n, 8, 1");
    const auto replayed = bench::replaySeconds(line.server.ptyPath(), line.link.controllerType, records);
    totals.floor += replayed.value_or(0);
    return line.link.TogglePort(line.server.ptyPath(), "115200, n, 8, 1") && replayed;
}

// floor_ratio: the bare replay over the wire time, what the pseudo-terminal,
// the simulator and this machine's wake-ups cost by themselves; over_floor:
// what the link and the procedures add on top of that; shallow_idle: 1 when
// the CPUs were kept out of deep idle states (CpuLatencyRequest).
void report(benchmark::State& state, const Totals& t, bool paced, const PacedLine& line) {
    state.counters["shallow_idle"] = line.cpuLatency.held() ? 1 : 0;
    state.counters["transfer_s"] = t.seconds / t.runs;
    state.counters["wire_s"] = t.wire / t.runs;
    state.counters["ratio"] = t.wire > 0 ? t.seconds / t.wire : 0;
    state.counters["transactions"] = static_cast<double>(t.frames) / t.runs;
    if (paced && t.floor > 0) {
        state.counters["floor_ratio"] = t.floor / t.wire;
        state.counters["over_floor"] = t.seconds / t.floor;
    }
}

void BM_SendProgram(benchmark::State& state) {
    const auto type = static_cast<ControllerType>(state.range(0));
    PacedLine line(type, state.range(1) != 0);
    if (!line.failure.empty()) {
        state.SkipWithError(line.failure.c_str());
        return;
    }
    const NamedProgram program{"BENCH", thousandLines(), false};
    const bool paced = state.range(1) != 0;
    Totals totals;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto lock = line.bus.lock();
            line.memory().clear();
            line.bus.log().clear();
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool sent = ProgramTransfer(line.context).sendProgram(program);
        totals.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!sent) {
            state.SkipWithError("the program did not reach the controller");
            return;
        }
        state.PauseTiming();
        countRun(line, totals);
        const bool replayed = !paced || addFloor(line, totals, [&] { line.memory().clear(); });
        state.ResumeTiming();
        if (!replayed) {
            state.SkipWithError("the bare replay of the frames failed");
            return;
        }
    }
    report(state, totals, paced, line);
}

void BM_ReceiveProgram(benchmark::State& state) {
    const auto type = static_cast<ControllerType>(state.range(0));
    PacedLine line(type, state.range(1) != 0);
    if (!line.failure.empty()) {
        state.SkipWithError(line.failure.c_str());
        return;
    }
    {
        auto lock = line.bus.lock();
        line.memory().store("BENCH", ProgramMemoryCommands::asStored(type, thousandLines()));
    }
    const bool paced = state.range(1) != 0;
    Totals totals;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto lock = line.bus.lock();
            line.bus.log().clear();
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool received = ProgramTransfer(line.context).receiveNamed({"BENCH"});
        totals.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!received || line.appState.receivedLines.size() != kLines) {
            state.SkipWithError("the program did not come back whole");
            return;
        }
        state.PauseTiming();
        countRun(line, totals);
        const bool replayed = !paced || addFloor(line, totals, [] {});
        state.ResumeTiming();
        if (!replayed) {
            state.SkipWithError("the bare replay of the frames failed");
            return;
        }
    }
    report(state, totals, paced, line);
}

// Every type on a line paced at 115200 baud; VKL also unpaced, which shows
// what the link, the procedures and the simulator cost by themselves. The
// VKL runs, a thousand short turns each, are repeated: this machine's stalls
// (see BM_MachineStalls) move single runs by several per cent, and the median
// is the figure to read.
void types(benchmark::internal::Benchmark* b) {
    b->ArgNames({"type", "paced"});
    for (ControllerType t : {ControllerType::QraWra, ControllerType::PrqAlpha})
        b->Args({static_cast<int>(t), 1});
    b->Args({static_cast<int>(ControllerType::Vkl), 0});
    b->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void pacedVkl(benchmark::internal::Benchmark* b) {
    b->ArgNames({"type", "paced"})->Args({static_cast<int>(ControllerType::Vkl), 1});
    b->Iterations(1)->Repetitions(7)->ReportAggregatesOnly();
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SendProgram)->Apply(types);
BENCHMARK(BM_SendProgram)->Apply(pacedVkl);
BENCHMARK(BM_ReceiveProgram)->Apply(types);
BENCHMARK(BM_ReceiveProgram)->Apply(pacedVkl);

} // namespace

BENCHMARK_MAIN();

// Sending and receiving a 1000-line program over a pseudo-terminal with the
// simulated controller paced like a real 115200-baud line (10 bits per
// character, both directions), beside the time the bytes need on the wire.
#include "paced_line.h"
#include "program_memory.h"
#include "program_memory_commands.h"
#include "transfer/program_transfer.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace quendal;
using namespace quendal::sim;
using quendal::bench::PacedLine;

namespace {

constexpr int kLines = 1000;

std::vector<std::string> thousandLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back("MA " + std::to_string(i * 37 % 20000) + " ; step " + std::to_string(i));
    return lines;
}

ProgramMemory& memoryOf(PacedLine& line) { return line.bus.controller(0).state<ProgramMemory>(); }

struct Totals {
    double seconds = 0;
    double wire = 0;
    double floor = 0; // the same frames replayed by a bare loop
    int runs = 0;
    std::size_t frames = 0;
};

// Counts the run just made and, on a paced line, replays it for the floor.
bool finishRun(PacedLine& line, Totals& totals, bool paced, const std::function<void()>& prepare) {
    {
        auto lock = line.bus.lock();
        totals.wire += line.wireSeconds();
        totals.frames += line.frameCount();
        ++totals.runs;
    }
    if (!paced)
        return true;
    const auto floor = line.replayFloor(prepare);
    totals.floor += floor.value_or(0);
    return floor.has_value();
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
            memoryOf(line).clear();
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
        const bool replayed = finishRun(line, totals, paced, [&] { memoryOf(line).clear(); });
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
        memoryOf(line).store("BENCH", ProgramMemoryCommands::asStored(type, thousandLines()));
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
        const bool replayed = finishRun(line, totals, paced, {});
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

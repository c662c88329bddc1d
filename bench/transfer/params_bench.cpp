// Receiving a register bank and a two-axis VKL parameter set from the
// simulated controller on a pseudo-terminal paced like a 115200 baud line,
// compared with the time the bytes need on such a line.
//
//   build/release/bench/quendal_params_bench
//
// Counters: wire_ms is the line time of all command and reply bytes at
// 115200 baud (10 bits per byte); ratio is the measured time over it;
// us_per_command is the mean time of one transaction. floor_ratio is the
// same exchange replayed by a bare write/poll/read loop (what the pseudo-
// terminal, the simulator and the machine's wake-ups cost by themselves) and
// over_floor what the link and the procedures add on top of that. The runs
// with argument 0 are unpaced. shallow_idle is 1 when the CPUs were kept
// out of deep idle states while measuring (see CpuLatencyRequest).
#include "paced_line.h"
#include "transfer/parameter_transfer.h"
#include "transfer/register_transfer.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace quendal {
namespace {

template <typename Receive>
void receiveOverPacedLine(benchmark::State& bench, Receive receive) {
    const bool paced = bench.range(0) != 0;
    quendal::bench::PacedLine line(ControllerType::Vkl, paced);
    if (!line.failure.empty()) {
        bench.SkipWithError(line.failure.c_str());
        return;
    }
    double wireSeconds = 0;
    double measuredSeconds = 0;
    double floorSeconds = 0;
    std::size_t commands = 0;
    for (auto _ : bench) {
        line.clearLog();
        const auto start = std::chrono::steady_clock::now();
        const bool received = receive(line.context);
        measuredSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bench.PauseTiming();
        wireSeconds += line.wireSeconds();
        commands += line.frameCount();
        const auto floor = paced ? line.replayFloor() : std::optional<double>(0);
        floorSeconds += floor.value_or(0);
        line.op.progress.clear();
        line.op.messages.clear();
        line.op.statusTexts.clear();
        bench.ResumeTiming();
        if (!received || !floor) {
            bench.SkipWithError(received ? "the bare replay of the frames failed" : "receive failed");
            return;
        }
    }
    bench.counters["wire_ms"] = benchmark::Counter(wireSeconds * 1000 / double(bench.iterations()));
    if (paced) {
        bench.counters["ratio"] = benchmark::Counter(measuredSeconds / wireSeconds);
        bench.counters["floor_ratio"] = benchmark::Counter(floorSeconds / wireSeconds);
        bench.counters["over_floor"] = benchmark::Counter(measuredSeconds / floorSeconds);
    }
    bench.counters["shallow_idle"] = line.cpuLatency.held() ? 1 : 0;
    bench.counters["us_per_command"] = benchmark::Counter(measuredSeconds * 1e6 / double(commands));
}

void BM_ReceiveRegisters1000(benchmark::State& bench) {
    receiveOverPacedLine(bench, [](TransferContext& context) {
        return RegisterTransfer(context).ReceiveRegisters();
    });
}

void BM_ReceiveVklParametersTwoAxes(benchmark::State& bench) {
    receiveOverPacedLine(bench, [](TransferContext& context) {
        return ParameterTransfer(context).ReceiveParameters();
    });
}

// Paced runs are repeated: this machine's stalls (see BM_MachineStalls) move
// single runs by several per cent; the median is the figure to read.
BENCHMARK(BM_ReceiveRegisters1000)->Arg(115200)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiveRegisters1000)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiveVklParametersTwoAxes)->Arg(115200)->Iterations(3)->Repetitions(9)
    ->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiveVklParametersTwoAxes)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quendal

BENCHMARK_MAIN();

// Receiving and sending a register bank and a two-axis VKL parameter set
// with the simulated controller on a pseudo-terminal paced like a 115200
// baud line, compared with the time the bytes need on such a line.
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
#include <filesystem>
#include <fstream>

namespace quendal {
namespace {

// The files the send benchmarks send, written once per run of the program.
std::filesystem::path benchFile(const std::string& name, const std::string& content) {
    const auto path = std::filesystem::temp_directory_path() / ("quendal-bench-" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// 1000 registers.
const std::filesystem::path& registerFile() {
    static const auto path = [] {
        std::string text;
        for (int i = 1; i <= 1000; ++i)
            text += std::to_string(i * 7 - 3000) + "\r\n";
        return benchFile("registers.are", text);
    }();
    return path;
}

// Two axes of the 49 VKL parameters, each with a one-line description.
const std::filesystem::path& parameterFile() {
    static const auto path = [] {
        std::string text;
        for (int i = 0; i < 2 * 49; ++i)
            text += std::to_string(1000 + i) + "\r\n";
        for (int p = 1; p <= 49; ++p)
            text += "$" + std::to_string(p) + ",1\r\nparameter " + std::to_string(p) + "\r\n";
        return benchFile("parameters.apa", text);
    }();
    return path;
}

// One transfer per iteration, `run` on the line, with its bare replay.
template <typename Run> void exchangeOverPacedLine(benchmark::State& bench, Run run) {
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
        const bool done = run(line);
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
        if (!done || !floor) {
            bench.SkipWithError(done ? "the bare replay of the frames failed"
                                     : "the transfer failed");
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
    exchangeOverPacedLine(bench, [](quendal::bench::PacedLine& line) {
        return RegisterTransfer(line.context).ReceiveRegisters();
    });
}

void BM_ReceiveVklParametersTwoAxes(benchmark::State& bench) {
    exchangeOverPacedLine(bench, [](quendal::bench::PacedLine& line) {
        return ParameterTransfer(line.context).ReceiveParameters();
    });
}

void BM_SendRegisters1000(benchmark::State& bench) {
    exchangeOverPacedLine(bench, [](quendal::bench::PacedLine& line) {
        line.op.files.assign(1, registerFile());
        return RegisterTransfer(line.context).TransmitRegisters();
    });
}

void BM_SendVklParametersTwoAxes(benchmark::State& bench) {
    exchangeOverPacedLine(bench, [](quendal::bench::PacedLine& line) {
        line.op.files.assign(1, parameterFile());
        return ParameterTransfer(line.context).TransmitParameters();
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
BENCHMARK(BM_SendRegisters1000)->Arg(115200)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SendVklParametersTwoAxes)->Arg(115200)->Iterations(3)->Repetitions(9)
    ->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quendal

BENCHMARK_MAIN();

// A full VKL indexer load (every block from 0x68000 on, 384 blocks of 256
// bytes) over a pseudo-terminal, the simulated controller paced like a real
// 115200-baud line, beside the time the bytes need on the wire.
#include "firmware_test_files.h"
#include "paced_line.h"
#include "recording_firmware_view.h"
#include "sim_firmware.h"
#include "temp_folder.h"
#include "transfer/firmware_update.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace quendal;
using quendal::bench::PacedLine;

namespace {

void BM_IndexerLoad(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    PacedLine line(ControllerType::Vkl, paced);
    if (!line.failure.empty()) {
        state.SkipWithError(line.failure.c_str());
        return;
    }
    test::TempFolder folder("quendal-fw-bench");
    // Data up to the mark at 0x7FFF0: no block is left out.
    const auto file = folder.write(
        "indexer.hex", test::vklHexFile(test::patternBytes(0x68000, 0x18000 - 0x10), 0x7FFF0));
    test::RecordingFirmwareView view;
    FirmwareUpdate update(line.context, view);
    update.setWaits({{}, {}, {}, {}});
    double seconds = 0;
    double wire = 0;
    std::size_t records = 0;
    int runs = 0;
    for (auto _ : state) {
        line.clearLog();
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = update.loadIndexers(file, FirmwareUpdate::Indexers::First, false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!loaded) {
            state.SkipWithError("the indexer load failed");
            return;
        }
        state.PauseTiming();
        {
            auto lock = line.bus.lock();
            wire += line.wireSeconds();
            records += line.frameCount();
        }
        ++runs;
        state.ResumeTiming();
    }
    state.counters["load_s"] = seconds / runs;
    state.counters["wire_s"] = wire / runs;
    state.counters["ratio"] = wire > 0 ? seconds / wire : 0;
    state.counters["records"] = static_cast<double>(records) / runs;
}

BENCHMARK(BM_IndexerLoad)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

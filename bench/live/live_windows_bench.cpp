// The operation window, the VKL I/O monitor and the status monitor open
// together at an update interval of 100 ms against a simulated controller
// paced at 115200 baud: the achieved poll period of each window, its drift
// over the run, and the CPU time of the program's user-interface thread.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/live/quendal_live_windows_bench
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/memory_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "machine_commands.h"
#include "sim_bus.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <sys/resource.h>

#include <chrono>
#include <map>
#include <mutex>
#include <vector>

using namespace quendal;
using WallClock = std::chrono::steady_clock;

namespace {

// User plus system CPU of the calling thread only, so the simulator's threads are left out; it is
// called from the user-interface thread.
double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One command each window reads once per poll.
const std::map<std::string, std::string> kMarkers = {
    {"1P20R", "operation"}, {"XP22R", "io_monitor"}, {"XP49R", "status"}};

void BM_ThreeLiveWindows(benchmark::State& state) {
    // The argument is the measuring time in seconds, 10 as registered.
    const auto seconds = std::chrono::seconds(state.range(0));
    for (auto _ : state) {
        SimulatedController simulator(ControllerType::Vkl);
        std::string error;
        if (!simulator.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::mutex mutex;
        std::map<std::string, std::vector<WallClock::time_point>> seen;
        {
            // The simulator is already running, so pacing and the interceptor are set under the
            // bus lock.
            const auto lock = simulator.bus().lock();
            simulator.bus().setPace(true);
            simulator.bus().commands().addInterceptor(
                [&](const sim::SimCommand& cmd) -> std::optional<sim::SimReply> {
                    const auto it = kMarkers.find(std::string(cmd.text));
                    if (it != kMarkers.end()) {
                        // Guards seen, which the benchmark body also clears and reads.
                        const std::lock_guard guard(mutex);
                        seen[it->second].push_back(WallClock::now());
                    }
                    return std::nullopt;
                });
        }
        auto store = std::make_unique<MemoryProfileStore>();
        store->writeInt("Settings", "StrgType", static_cast<int>(ControllerType::Vkl));
        store->writeInt("Settings", "Interval", 100);
        CQuendalCommApp app(std::move(store));
        app.setSessionPort(QString::fromStdString(simulator.pty()), "115200, n, 8, 1");
        app.start({}, false);
        // The interval is also set on the link directly, after start.
        app.link().intervalMs = 100;
        for (int command : {cmd::Operation, cmd::IoMonitor, cmd::StatusMonitor})
            app.mainFrame()->openLiveWindow(command);
        // qWait runs the event loop, so the windows keep polling meanwhile; stamps from this first
        // half-second are then dropped.
        QTest::qWait(500); // past the opening reads
        {
            const std::lock_guard guard(mutex);
            seen.clear();
        }
        const double cpuBefore = threadCpuSeconds();
        const auto start = WallClock::now();
        QTest::qWait(static_cast<int>(std::chrono::milliseconds(seconds).count()));
        const double wall = std::chrono::duration<double>(WallClock::now() - start).count();
        // For example, 0.8 s of thread CPU over 10 s of wall time gives 8 percent.
        state.counters["ui_thread_cpu_percent"] = 100.0 * (threadCpuSeconds() - cpuBefore) / wall;
        const std::lock_guard guard(mutex);
        for (const auto& [window, times] : seen) {
            // Three stamps at least, so both halves below span one interval or more: with 3
            // stamps, half is 1 and each half divides by 1.
            if (times.size() < 3)
                continue;
            const double span =
                std::chrono::duration<double, std::milli>(times.back() - times.front()).count();
            // For example, 101 stamps over 10 000 ms give a period of 100 ms.
            const double period = span / double(times.size() - 1);
            state.counters[window + "_period_ms"] = period;
            // The second half against the first: a period that creeps up drifts.
            const std::size_t half = times.size() / 2;
            const double first =
                std::chrono::duration<double, std::milli>(times[half] - times.front()).count() /
                double(half);
            const double second =
                std::chrono::duration<double, std::milli>(times.back() - times[half]).count() /
                double(times.size() - 1 - half);
            // With 101 stamps, half is 50 and each half spans 50 intervals; 4900 ms then 5100 ms
            // give 98 and 102 ms, a drift of 4 ms.
            state.counters[window + "_drift_ms"] = second - first;
        }
    }
}
// One iteration of 10 seconds, reported in seconds.
BENCHMARK(BM_ThreeLiveWindows)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    // The QApplication must exist before the app creates any widget, and it lives for the whole
    // run.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

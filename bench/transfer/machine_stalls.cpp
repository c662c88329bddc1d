// How much wall time this machine takes away from a running thread: a busy
// loop reads the clock for two seconds and adds up every gap longer than
// 200 us (the thread was not running). On a virtual machine whose CPUs the
// host also gives to others this is the share of any paced transfer's time
// that no program on it can avoid; the transfer benchmarks print it beside
// their ratios.
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_MachineStalls(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kGap = std::chrono::microseconds(200);
    Clock::duration stalled{};
    Clock::duration longest{};
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        auto previous = start;
        while (previous - start < std::chrono::seconds(2)) {
            const auto now = Clock::now();
            if (now - previous > kGap) {
                stalled += now - previous;
                longest = std::max(longest, now - previous);
            }
            previous = now;
        }
        total += previous - start;
    }
    state.counters["stalled_pct"] = 100.0 * std::chrono::duration<double>(stalled).count() /
                                    std::chrono::duration<double>(total).count();
    state.counters["longest_ms"] = std::chrono::duration<double, std::milli>(longest).count();
}

BENCHMARK(BM_MachineStalls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

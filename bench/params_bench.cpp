// Receiving a register bank and a two-axis VKL parameter set from the
// simulated controller on a pseudo-terminal paced like a 115200 baud line,
// compared with the time the bytes need on such a line.
//
//   build/release/bench/quendal_params_bench
//
// Counters: wire_ms is the line time of all command and reply bytes at
// 115200 baud (10 bits per byte); ratio is the measured time over it;
// us_per_command is the mean time of one transaction. The runs with argument
// 0 are unpaced: they show what the pseudo-terminal and the two threads cost
// per transaction on this machine, the floor of the paced runs' overhead.
#include "frame_responder.h"
#include "link/controller_link.h"
#include "parameter_register_memory.h"
#include "pty_controller.h"
#include "scripted_operator.h"
#include "transfer/parameter_transfer.h"
#include "transfer/register_transfer.h"
#include "transfer/transfer_state.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace quendal {
namespace {

template <typename Receive>
void receiveOverPacedLine(benchmark::State& bench, Receive receive) {
    sim::ParameterRegisterMemory memory(ControllerType::Vkl, 2);
    test::FrameResponder responder(memory);
    const int baud = static_cast<int>(bench.range(0));
    test::PtyController pty(responder, baud);
    test::ScriptedOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::Vkl;
    if (!pty.ok() || !link.TogglePort(pty.slavePath(), "115200, n, 8, 1")) {
        bench.SkipWithError("no pseudo-terminal");
        return;
    }
    TransferState state;
    double wireSeconds = 0;
    double measuredSeconds = 0;
    std::size_t commands = 0;
    for (auto _ : bench) {
        const long before = responder.bytesIn + responder.bytesOut;
        const std::size_t commandsBefore = responder.commands.size();
        const auto start = std::chrono::steady_clock::now();
        if (!receive(link, op, state))
            bench.SkipWithError("receive failed");
        measuredSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wireSeconds += double(responder.bytesIn + responder.bytesOut - before) * 10.0 / 115200;
        commands += responder.commands.size() - commandsBefore;
        op.progress.clear();
        op.messages.clear();
        op.statusTexts.clear();
    }
    bench.counters["wire_ms"] = benchmark::Counter(wireSeconds * 1000 / double(bench.iterations()));
    if (baud > 0)
        bench.counters["ratio"] = benchmark::Counter(measuredSeconds / wireSeconds);
    bench.counters["us_per_command"] = benchmark::Counter(measuredSeconds * 1e6 / double(commands));
}

void BM_ReceiveRegisters1000(benchmark::State& bench) {
    receiveOverPacedLine(bench, [](ControllerLink& link, Operator& op, TransferState& state) {
        return RegisterTransfer(link, op, state, nullptr).ReceiveRegisters();
    });
}

void BM_ReceiveVklParametersTwoAxes(benchmark::State& bench) {
    receiveOverPacedLine(bench, [](ControllerLink& link, Operator& op, TransferState& state) {
        return ParameterTransfer(link, op, state, nullptr).ReceiveParameters();
    });
}

BENCHMARK(BM_ReceiveRegisters1000)->Arg(115200)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReceiveVklParametersTwoAxes)->Arg(115200)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
} // namespace quendal

BENCHMARK_MAIN();

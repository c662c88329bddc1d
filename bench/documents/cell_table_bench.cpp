// Writing a text into every row of a table, as the parameter and register
// editors do when they open a set, and reading every row back.
#include "grid/cell_table.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quendal;

// Arg: rows.
void BM_WriteEveryRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CellTable table(1, 3);
        table.reset(rows + 1, {Cell{}, Cell{}, Cell{}});
        for (int row = 1; row <= rows; ++row)
            table.setText(row, 1, "12345");
        std::size_t bytes = 0;
        for (int row = 1; row <= rows; ++row)
            bytes += table.text(row, 1).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_WriteEveryRow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

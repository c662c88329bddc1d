// Opening and saving a program of 100 000 lines (a comment on every tenth
// line), beside merely reading and writing the same file's bytes.
#include "documents/atomic_file_writer.h"
#include "documents/quendal_comm_doc.h"
#include "documents/quendal_comm_view.h"
#include "grid/cell_table.h"
#include "grid/grid_control.h"
#include "file_bytes.h"
#include "scripted_operator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

using namespace quendal;
namespace fs = std::filesystem;

// With a comment block on every tenth row, the file holds 10 000 comment blocks, all written after
// the 100 000 program lines.
constexpr int kLines = 100000;

// Every override does nothing, so the view can be built and driven without a widget, and no timing
// includes painting or fitting rows.
class NoGrid : public GridControl {
public:
    void endEdit() override {}
    void editCell(int, int, int, int) override {}
    void ensureVisible(int, int) override {}
    void fitRows(int, int) override {}
    void fontChanged() override {}
};

const fs::path& programFile() {
    // A function-local static, so the file is generated once on first use and shared by every
    // benchmark; the process id in the name keeps separate runs from writing the same file.
    static const fs::path path = [] {
        const fs::path p =
            fs::temp_directory_path() / ("quendal_bench_" + std::to_string(::getpid()) + ".apr");
        std::string program;
        std::string comments;
        for (int row = 1; row <= kLines; ++row) {
            // For example, row 20000 gives "G1 X40000 Y10000 F1000", since 140000 % 100000 is
            // 40000 and 260000 % 50000 is 10000.
            program += "G1 X" + std::to_string(row * 7 % 100000) + " Y" +
                       std::to_string(row * 13 % 50000) + " F1000\r\n";
            // Row 10, for instance, adds a "$10,2" line and two text lines; these blocks collect
            // apart and follow all program lines in the file.
            if (row % 10 == 0)
                comments += "$" + std::to_string(row) + ",2\r\nApproach point " +
                            std::to_string(row) + "\r\n  then wait for input 3\r\n";
        }
        std::ofstream(p, std::ios::binary) << program << comments;
        return p;
    }();
    return path;
}

std::size_t heapInUse() {
    // uordblks counts the bytes in allocated chunks for the whole process, so the difference
    // between two readings estimates what the steps between them keep on the heap.
    return mallinfo2().uordblks;
}

// Arg 1: from the disk instead of the page cache.
void BM_ReadFileBytes(benchmark::State& state) {
    for (auto _ : state) {
        // The eviction runs with the timer paused, so only the read itself is timed, now from the
        // disk.
        if (state.range(0) == 1) {
            state.PauseTiming();
            bench::evictFromPageCache(programFile());
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(bench::readFileBytes(programFile()));
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(programFile()));
}

void BM_LoadDocumentOnly(benchmark::State& state) {
    for (auto _ : state) {
        // Built and destroyed inside the loop, so each iteration's time includes freeing what the
        // load allocated.
        CQuendalCommDoc doc;
        doc.loadFile(programFile());
        benchmark::DoNotOptimize(doc.loadedText().lineCount());
    }
}

// Arg 0: 1 for a controller type whose editor marks long lines, which looks
// at every line's length. Arg 1: 1 to read the file from the disk instead of
// the page cache.
void BM_OpenToModel(benchmark::State& state) {
    const ControllerType type = state.range(0) == 1 ? ControllerType::QraWra : ControllerType::Vkl;
    const bool fromDisk = state.range(1) == 1;
    NoGrid control;
    test::ScriptedOperator op;
    std::size_t modelBytes = 0;
    for (auto _ : state) {
        if (fromDisk) {
            state.PauseTiming();
            bench::evictFromPageCache(programFile());
            state.ResumeTiming();
        }
        // The heap is read after any eviction and before anything is allocated, so the difference
        // covers document, grid and view together; only the last iteration's value is reported.
        const std::size_t before = heapInUse();
        // All three are on the heap so that they can be torn down in a chosen order while the
        // timer is paused.
        auto doc = std::make_unique<CQuendalCommDoc>();
        auto grid = std::make_unique<CellTable>(2, 3);
        doc->loadFile(programFile());
        auto view =
            std::make_unique<CQuendalCommView>(*doc, *grid, control, op, type);
        view->openFromDocument();
        modelBytes = heapInUse() - before;
        benchmark::DoNotOptimize(grid->rowCount());
        state.PauseTiming(); // closing the editor is not part of opening it
        // The view goes first, then the grid and the document it was built on, the reverse of
        // construction.
        view.reset();
        grid.reset();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = static_cast<double>(modelBytes) / (1024.0 * 1024.0);
}

void BM_WriteFileBytes(benchmark::State& state) {
    const std::string bytes = bench::readFileBytes(programFile());
    const fs::path out = programFile().string() + ".plain";
    for (auto _ : state)
        std::ofstream(out, std::ios::binary) << bytes;
    fs::remove(out);
}

void BM_WriteFileBytesAtomic(benchmark::State& state) {
    const std::string bytes = bench::readFileBytes(programFile());
    const fs::path out = programFile().string() + ".atomic";
    for (auto _ : state) {
        AtomicFileWriter writer;
        // A new writer each iteration, so any setup a writer does is timed along with the write.
        benchmark::DoNotOptimize(writer.write(out, bytes));
    }
    fs::remove(out);
}

// The benchmark program opened in an editor model.
struct OpenProgram {
    // The body runs after every member is constructed, so the view already exists when
    // openFromDocument is called.
    OpenProgram() {
        doc.loadFile(programFile());
        view.openFromDocument();
    }
    NoGrid control;
    test::ScriptedOperator op;
    CQuendalCommDoc doc;
    CellTable grid{2, 3};
    // Declared last because its initializer uses the four members above; members are built in
    // declaration order, so moving it up would hand it unbuilt objects.
    CQuendalCommView view{doc, grid, control, op, ControllerType::Vkl};
};

void BM_SaveFromEditorGrid(benchmark::State& state) {
    // Opened once outside the loop, so each iteration times only rendering and writing.
    OpenProgram program;
    const fs::path out = programFile().string() + ".saved";
    for (auto _ : state)
        benchmark::DoNotOptimize(program.doc.saveFile(out));
    // The last save must equal the generated file byte for byte, which shows that loading and
    // saving through the grid keep every byte; a difference marks the run as failed.
    if (bench::readFileBytes(out) != bench::readFileBytes(programFile()))
        state.SkipWithError("saved file differs from the original");
    fs::remove(out);
}

// What saving adds to writing the bytes: the file's text made from the grid.
void BM_RenderFromEditorGrid(benchmark::State& state) {
    OpenProgram program;
    for (auto _ : state)
        benchmark::DoNotOptimize(program.doc.contentToSave());
}

BENCHMARK(BM_ReadFileBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocumentOnly)->Unit(benchmark::kMillisecond);
// Three cases: Vkl from the page cache, QraWra from the page cache, and Vkl from the disk.
BENCHMARK(BM_OpenToModel)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileBytesAtomic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFromEditorGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFromEditorGrid)->Unit(benchmark::kMillisecond);

} // namespace

// Its own main instead of BENCHMARK_MAIN, so the generated file is removed once all benchmarks
// have finished.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // programFile() generates the file on its first call, so with no benchmark run it is created
    // here just to be removed.
    std::filesystem::remove(programFile());
    return 0;
}

// Opening a program of 100 000 lines in the editor window (offscreen):
// load, grid model, first row heights. Rows are measured only when in view.
// The empty program gives the fixed cost of a window, 50 lines fill the
// window's rows; the difference to them is what the program's size costs.
// open_ms is the open command itself (file read, model, the table view's
// rows), shown_ms what follows until the window is painted, read_ms what
// merely reading the file's bytes takes. Arg 1 set: the file is read from
// the disk instead of the page cache. Arg 2 set: a controller type whose
// editor marks long lines.
#include "documents/program_editor_widget.h"
#include "grid/grid_view.h"
#include "file_bytes.h"
#include "scripted_operator.h"

#include <QApplication>
#include <QHeaderView>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path writeProgram(int lines) {
    const fs::path p =
        fs::temp_directory_path() / ("quendal_editor_bench_" + std::to_string(::getpid()) + "_" +
                                     std::to_string(lines) + ".apr");
    std::string program;
    std::string comments;
    for (int row = 1; row <= lines; ++row) {
        program += "G1 X" + std::to_string(row * 7 % 100000) + " F1000\r\n";
        if (row % 10 == 0)
            comments += "$" + std::to_string(row) + ",2\r\nPoint " + std::to_string(row) +
                        "\r\n  wait for input 3\r\n";
    }
    std::ofstream(p, std::ios::binary) << program << comments;
    return p;
}

void BM_OpenInEditorWindow(benchmark::State& state) {
    const fs::path file = writeProgram(static_cast<int>(state.range(0)));
    quendal::test::ScriptedOperator op;
    std::size_t heapBytes = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration opening{};
    Clock::duration showing{};
    Clock::duration reading{};
    const bool fromDisk = state.range(1) == 1;
    const auto type =
        state.range(2) == 1 ? quendal::ControllerType::QraWra : quendal::ControllerType::Vkl;
    for (auto _ : state) {
        state.PauseTiming(); // the bytes read alone, for comparison
        if (fromDisk)
            bench::evictFromPageCache(file);
        const auto readStart = Clock::now();
        benchmark::DoNotOptimize(bench::readFileBytes(file));
        reading += Clock::now() - readStart;
        if (fromDisk)
            bench::evictFromPageCache(file);
        state.ResumeTiming();
        const std::size_t before = mallinfo2().uordblks;
        auto editor =
            std::make_unique<quendal::gui::ProgramEditorWidget>(op, type);
        editor->resize(1000, 700);
        editor->show();
        const auto start = Clock::now();
        editor->openFile(file);
        const auto opened = Clock::now();
        QApplication::processEvents();
        opening += opened - start;
        showing += Clock::now() - opened;
        benchmark::DoNotOptimize(editor->grid()->rowFitted(1));
        heapBytes = mallinfo2().uordblks - before;
        state.PauseTiming(); // closing the editor is not part of opening it
        editor->hide();
        editor.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    const auto perOpen = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["open_ms"] = perOpen(opening);
    state.counters["shown_ms"] = perOpen(showing);
    state.counters["read_ms"] = perOpen(reading);
    state.counters["heap_MB"] = static_cast<double>(heapBytes) / (1024.0 * 1024.0);
    fs::remove(file);
}
// Scrolling a 100 000-line program from its top to its end, a page at a
// time, each page painted: page_ms per page, heap_MB what the editor holds
// at the end (shown rows are read in place, not copied).
void BM_ScrollThroughInEditorWindow(benchmark::State& state) {
    const int lines = 100000;
    const fs::path file = writeProgram(lines);
    quendal::test::ScriptedOperator op;
    using Clock = std::chrono::steady_clock;
    Clock::duration scrolling{};
    long pages = 0;
    double heapMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = mallinfo2().uordblks;
        auto editor = std::make_unique<quendal::gui::ProgramEditorWidget>(
            op, quendal::ControllerType::Vkl);
        editor->resize(1000, 700);
        editor->show();
        editor->openFile(file);
        QApplication::processEvents();
        auto* grid = editor->grid();
        const int page = std::max(1, grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize());
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int row = 0; row < lines; row += page, ++pages) {
            grid->scrollTo(grid->model()->index(row, 0), QAbstractItemView::PositionAtTop);
            grid->viewport()->repaint();
        }
        scrolling += Clock::now() - start;
        state.PauseTiming();
        heapMB = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        editor.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["page_ms"] =
        std::chrono::duration<double, std::milli>(scrolling).count() / static_cast<double>(pages);
    state.counters["heap_MB"] = heapMB;
    fs::remove(file);
}
BENCHMARK(BM_ScrollThroughInEditorWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_OpenInEditorWindow)
    ->Args({0, 0, 0})
    ->Args({50, 0, 0})
    ->Args({100000, 0, 0})
    ->Args({100000, 0, 1})
    ->Args({100000, 1, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

// Opening a program of 100 000 lines in the editor window (offscreen):
// load, grid model, first row heights. Rows are measured only when in view.
#include "documents/program_editor_widget.h"
#include "grid/grid_view.h"
#include "scripted_operator.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path writeProgram() {
    const fs::path p =
        fs::temp_directory_path() / ("quendal_editor_bench_" + std::to_string(::getpid()) + ".apr");
    std::string program;
    std::string comments;
    for (int row = 1; row <= 100000; ++row) {
        program += "G1 X" + std::to_string(row * 7 % 100000) + " F1000\r\n";
        if (row % 10 == 0)
            comments += "$" + std::to_string(row) + ",2\r\nPoint " + std::to_string(row) +
                        "\r\n  wait for input 3\r\n";
    }
    std::ofstream(p, std::ios::binary) << program << comments;
    return p;
}

void BM_OpenInEditorWindow(benchmark::State& state) {
    const fs::path file = writeProgram();
    quendal::test::ScriptedOperator op;
    for (auto _ : state) {
        quendal::gui::ProgramEditorWidget editor(op, quendal::ControllerType::Vkl);
        editor.resize(1000, 700);
        editor.show();
        editor.openFile(file);
        QApplication::processEvents();
        benchmark::DoNotOptimize(editor.grid()->rowFitted(1));
        state.PauseTiming();
        editor.hide();
        state.ResumeTiming();
    }
    fs::remove(file);
}
BENCHMARK(BM_OpenInEditorWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

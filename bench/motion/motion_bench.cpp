// The motion creator's file work on 100 000 objects: DXF and HPGL import of
// the drawings written by make_bench_drawings.py (directory in
// QUENDAL_BENCH_DRAWINGS, default /tmp/quendal_bench_drawings), .mcf save
// and load, program generation. With dxflib installed, the same DXF file is
// read into dxflib's callbacks for comparison.
#include "bench_drawing.h"
#include "motion/dxf_importer.h"
#include "motion/hpgl_importer.h"
#include "motion/mcf_archive.h"
#include "motion/program_generator.h"

#include <benchmark/benchmark.h>

#ifdef QUENDAL_HAVE_DXFLIB
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace quendal;

// Takes the directory from QUENDAL_BENCH_DRAWINGS when it is set, otherwise the fixed /tmp
// default; whether it exists is left to haveFile for each file.
fs::path drawings() {
    const char* dir = std::getenv("QUENDAL_BENCH_DRAWINGS");
    return dir ? fs::path(dir) : fs::path("/tmp/quendal_bench_drawings");
}

// A missing input file turns into a benchmark error naming the script that writes it, so the run
// reports the gap instead of timing nothing; callers must return at once on false.
bool haveFile(benchmark::State& state, const fs::path& path) {
    if (fs::exists(path))
        return true;
    state.SkipWithError(
        ("missing " + path.string() + ": run bench/motion/make_bench_drawings.py").c_str());
    return false;
}

// Reading the file is part of the import, as it is for dxflib below.
template <class Import> void importBench(benchmark::State& state, const char* file, Import import) {
    const fs::path path = drawings() / file;
    if (!haveFile(state, path))
        return;
    // Only the last iteration's count is kept; each iteration reads the same file, so all
    // iterations give the same count.
    std::size_t objects = 0;
    for (auto _ : state) {
        // A fresh vector, report and error every iteration, so allocation is timed each time and
        // no result carries over into the next read.
        std::vector<CDrawObj> read;
        ImportReport report;
        std::string error;
        import(path, read, report, error);
        objects = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["objects"] = static_cast<double>(objects);
    // Throughput is the file's size once per iteration, so the reported bytes per second are
    // comparable with BM_DxflibRead on the same file.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

void BM_DxfImport(benchmark::State& state) {
    // The lambda gives both importers the one call shape importBench expects; the DXF import gets
    // default options through the empty braces.
    importBench(state, "big.dxf", [](const fs::path& path, auto& read, auto& report, auto& error) {
        DxfImporter::importFile(path, {}, read, report, error);
    });
}
BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond);

#ifdef QUENDAL_HAVE_DXFLIB
// Counts lines, arcs and circles and folds one coordinate of each into sum so the parse cannot be
// dropped; other entity types fall to DL_CreationAdapter's empty defaults and are not counted.
class CountingAdapter : public DL_CreationAdapter {
public:
    void addLine(const DL_LineData& d) override { sum += d.x1 + d.y2, ++entities; }
    void addArc(const DL_ArcData& d) override { sum += d.cx + d.radius, ++entities; }
    void addCircle(const DL_CircleData& d) override { sum += d.cx + d.radius, ++entities; }
    double sum = 0;
    std::size_t entities = 0;
};

void BM_DxflibRead(benchmark::State& state) {
    const fs::path path = drawings() / "big.dxf";
    if (!haveFile(state, path))
        return;
    std::size_t entities = 0;
    for (auto _ : state) {
        // A new adapter and parser each iteration, matching the fresh vector in importBench.
        CountingAdapter adapter;
        DL_Dxf dxf;
        // dxflib opens and reads the file itself, so file reading is inside the timing here too.
        dxf.in(path.string(), &adapter);
        entities = adapter.entities;
        benchmark::DoNotOptimize(adapter.sum);
    }
    state.counters["entities"] = static_cast<double>(entities);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_DxflibRead)->Unit(benchmark::kMillisecond);
#endif

void BM_HpglImport(benchmark::State& state) {
    importBench(state, "big.plt", [](const fs::path& path, auto& read, auto& report, auto& error) {
        HpglImporter::importFile(path, read, report, error);
    });
}
BENCHMARK(BM_HpglImport)->Unit(benchmark::kMillisecond);

void BM_McfSave(benchmark::State& state) {
    // The objects are built once outside the loop, so only serialising and writing are timed.
    const auto objects = bench::connectedPath(100000);
    const fs::path path = fs::temp_directory_path() / "quendal_bench_save.mcf";
    for (auto _ : state) {
        // Truncating each time leaves the file holding exactly one archive, so its size after the
        // loop is one write's worth of bytes.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << McfArchive::write(objects);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
    fs::remove(path);
}
BENCHMARK(BM_McfSave)->Unit(benchmark::kMillisecond);

void BM_McfLoad(benchmark::State& state) {
    const fs::path path = fs::temp_directory_path() / "quendal_bench_load.mcf";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the first timed read.
    std::ofstream(path, std::ios::binary) << McfArchive::write(bench::connectedPath(100000));
    for (auto _ : state) {
        std::vector<CDrawObj> objects;
        std::string error;
        McfArchive::readFile(path, objects, error);
        benchmark::DoNotOptimize(objects.data());
    }
    fs::remove(path);
}
BENCHMARK(BM_McfLoad)->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
    const auto objects = bench::connectedPath(100000);
    for (auto _ : state) {
        // DoNotOptimize on the generated lines keeps the generation from being optimised away as
        // unused.
        auto program = ProgramGenerator::generate(objects, NumberFormat(3), true);
        benchmark::DoNotOptimize(program.lines.data());
    }
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond);

} // namespace

// Runs every registered benchmark in this file; BM_DxflibRead exists only when QUENDAL_HAVE_DXFLIB
// is defined.
BENCHMARK_MAIN();

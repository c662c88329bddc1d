// Generating a program from a drawing of 100 000 objects into a program
// editor, the whole way the operator's "Generate" button goes: the program
// lines, a new editor filled with them, the selected object's row marked,
// and the editor's first paint (1000 × 700, offscreen).
#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/memory_profile_store.h"
#include "app/qt_operator.h"
#include "bench_drawing.h"
#include "documents/program_editor_widget.h"
#include "link/controller_link.h"
#include "motion/c_motion_creator.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quendal;
using namespace quendal::gui;

void BM_GenerateIntoEditor(benchmark::State& state) {
    QtOperator op;
    ControllerLink link(op);
    AppState app;
    MemoryProfileStore settings;
    std::unique_ptr<ProgramEditorWidget> editor;
    QImage firstPaint(1000, 700, QImage::Format_ARGB32_Premultiplied);
    CMotionCreator creator({link, app, settings, op, [&]() -> QWidget* {
                                editor =
                                    std::make_unique<ProgramEditorWidget>(op, app.controllerType);
                                editor->openReceived(app.receivedLines, app.transferName);
                                editor->resize(firstPaint.size());
                                editor->show();
                                return editor.get();
                            }});
    creator.openNew("Motion1");
    creator.document().objects() = bench::connectedPath(100000);
    creator.select(50000);
    for (auto _ : state) {
        creator.generate();
        editor->render(&firstPaint);
        state.PauseTiming();
        editor->document().setModified(false);
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(creator.document().objects().size());
}
BENCHMARK(BM_GenerateIntoEditor)->Unit(benchmark::kMillisecond);

} // namespace

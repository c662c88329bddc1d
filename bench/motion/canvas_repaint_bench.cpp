// Repainting the motion canvas (800 × 600, offscreen) with 100 000 objects:
// all in view (Arg 0), zoomed in so that few are (Arg 1), the empty canvas
// with its grid (Arg 2), and all in view with the view moved by a grid
// column at every frame, so that each frame goes through the drawing again
// as scrolling or Ctrl-drag scaling does (Arg 3). The goal is under 16 ms.
#include "motion/motion_canvas.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace quendal;

std::vector<CDrawObj> drawing() {
    std::vector<CDrawObj> objects;
    objects.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        const DrawPoint a{(i % 317) * 60.0, (i / 317) * 30.0};
        if (i % 4 == 3)
            objects.push_back(CDrawObj::arc(CDrawObj::ArcCcw, a, 20, 0, 180));
        else
            objects.push_back(CDrawObj::line(a, a + DrawPoint{50, 20}, i % 3));
    }
    return objects;
}

void BM_CanvasRepaint(benchmark::State& state) {
    const int64_t mode = state.range(0);
    const auto objects = mode == 2 ? std::vector<CDrawObj>{} : drawing();
    gui::MotionCanvas canvas;
    canvas.resize(800, 600);
    canvas.setObjects(&objects);
    canvas.geometry().axisColumn = 0;
    canvas.geometry().axisRow = 23;
    canvas.geometry().scaleX = mode == 1 ? 200 : 1400;
    canvas.geometry().scaleY = mode == 1 ? 100 : 450;
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (mode == 3)
            canvas.geometry().axisColumn ^= 1; // the drawing still fits
        canvas.render(&image);
    }
    state.counters["painted"] = static_cast<double>(canvas.paintedObjects());
}
BENCHMARK(BM_CanvasRepaint)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

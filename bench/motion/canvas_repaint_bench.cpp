// Repainting the motion canvas (800 × 600, offscreen) with 100 000 objects:
// all in view (Args {0, …}), zoomed in so that few are ({1, …}), and the
// empty canvas with its grid ({2, …}). With a second argument of 0 the view
// stays (a repaint for a rubber band or a selection); with 1 it moves by a
// grid column at every frame, so that each frame goes through the drawing
// again as scrolling or Ctrl-drag scaling does. The goal is under 16 ms.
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
    const bool moving = state.range(1) != 0;
    for (auto _ : state) {
        if (moving)
            canvas.geometry().axisColumn ^= 1; // the whole drawing still fits
        canvas.render(&image);
    }
    state.counters["painted"] = static_cast<double>(canvas.paintedObjects());
}
BENCHMARK(BM_CanvasRepaint)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

// Saves docs/motion-creator.png (an imported DXF drawing, its generated
// program with the selected object's row marked) and docs/position-display.png
// (the position display tracing that program run on the simulated
// controller): motion_screenshots OUTPUT_DIR. Run under xvfb-run or with
// QT_QPA_PLATFORM=offscreen.
#include "app/app_state.h"
#include "app/memory_profile_store.h"
#include "documents/program_editor_widget.h"
#include "in_process_sim.h"
#include "live/c_show_position.h"
#include "motion/c_motion_creator.h"
#include "motion/motion_canvas.h"
#include "motion/program_generator.h"
#include "program_memory.h"
#include "scripted_operator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace quendal;
using namespace quendal::gui;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The output directory comes from the first argument; without one the images are written to
    // "docs" below the working directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    test::ScriptedOperator op;
    test::InProcessSim sim(ControllerType::QraWra);
    // The link is given the simulator's clock, which the loop further down advances by hand in 10
    // ms steps.
    ControllerLink link{op, sim.clock};
    // If the simulator cannot attach, the program exits with 1 before any window is built.
    if (!sim.attach(link))
        return 1;
    AppState state;
    state.controllerType = ControllerType::QraWra;
    MemoryProfileStore settings;
    // These scales are written before the creator is constructed with `settings`, so they are
    // already in the store when it is built; the position display below gets the same 20 and 10
    // through its divisor fields.
    settings.writeString("Settings", "MCScaleX", "20");
    settings.writeString("Settings", "MCScaleY", "10");

    QWidget window;
    window.setWindowTitle(QStringLiteral("Motion Creator"));
    auto* row = new QHBoxLayout(&window);
    ProgramEditorWidget* editor = nullptr;
    // The factory lambda captures `editor` and `row` by reference. It opens the received lines and
    // transfer name from `state` in a new program editor, adds that editor at stretch 1 beside the
    // creator (stretch 3), and keeps it in `editor`.
    auto* creator =
        new CMotionCreator({link, state, settings, op, [&]() -> QWidget* {
                                editor = new ProgramEditorWidget(op, state.controllerType);
                                editor->openReceived(state.receivedLines, state.transferName);
                                row->addWidget(editor, 1);
                                return editor;
                            }});
    row->addWidget(creator, 3);
    window.resize(1200, 640);
    // Each setup step that reports failure ends the run with exit code 1, so no half-built picture
    // is saved.
    if (!creator->openNew("Motion1"))
        return 1;
    const auto plate =
        std::filesystem::path(QUENDAL_FIXTURES_DIR) / "drawings" / "ezdxf_r12_plate.dxf";
    if (!creator->importDrawing(plate, false))
        return 1;
    // Column 2 and row 14 are set here and again on the display's canvas below, so both pictures
    // put their axes in the same place.
    creator->canvas()->geometry().axisColumn = 2;
    creator->canvas()->geometry().axisRow = 14;
    creator->generate();
    // Object 5 is selected after `generate()`, so its row is marked in the program that generation
    // produced.
    creator->select(5);
    window.show();
    // The 200 ms wait lets the event loop lay out and paint the window before `grab()` copies it.
    QTest::qWait(200);
    const bool first = window.grab().save(out + "/motion-creator.png");

    // The same program, run on the simulator, traced by the position display.
    sim.controller().state<sim::ProgramMemory>().store(
        "PLATE",
        ProgramGenerator::generate(creator->document().objects(), NumberFormat(0), true).lines);
    CShowPosition display(link, op, state, settings);
    display.resize(700, 420);
    if (!display.initialUpdate())
        return 1;
    // X gets 20 and Y gets 10, matching MCScaleX and MCScaleY above; clicking "button1339" applies
    // the typed values.
    display.divisorField(false)->setText("20");
    display.divisorField(true)->setText("10");
    QTest::mouseClick(display.findChild<QPushButton*>("button1339"), Qt::LeftButton);
    display.canvas()->geometry().axisColumn = 2;
    display.canvas()->geometry().axisRow = 14;
    std::string reply;
    link.SendCommand("QPPLATE N1A", reply, true);
    // Sixty polls, 10 ms of simulated time apart, give the run 600 ms. Each `pollOnce` adds the
    // position it reads to the traced path.
    for (int i = 0; i < 60; ++i) {
        sim.clock.advance(std::chrono::milliseconds(10));
        display.pollOnce();
    }
    display.show();
    QTest::qWait(200);
    const bool second = display.grab().save(out + "/position-display.png");
    // Each saved file is printed by name, or FAILED in its place. The exit code is 0 only when
    // both saves succeed.
    std::printf("%s %s\n", first ? "motion-creator.png" : "FAILED",
                second ? "position-display.png" : "FAILED");
    return first && second ? 0 : 1;
}

// The position display against the simulated controller: it traces the path
// a generated program drives.
#include "app/app_state.h"
#include "app/memory_profile_store.h"
#include "in_process_sim.h"
#include "live/c_show_position.h"
#include "motion/motion_canvas.h"
#include "motion/program_generator.h"
#include "program_memory.h"
#include "scripted_operator.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace quendal;

class ShowPositionTest : public QObject {
    Q_OBJECT

private slots:
    // Runs a generated program on the simulator and checks the traced path, the tooltip, the
    // yellow drawing and the scale button.
    void tracesAGeneratedProgramRun() {
        test::ScriptedOperator op;
        test::InProcessSim sim(ControllerType::QraWra);
        ControllerLink link{op, sim.clock};
        QVERIFY(sim.attach(link));
        AppState state;
        MemoryProfileStore settings;
        // The test checks that (1000,0), (1500,500) and the last line's end (1500,1500) are all
        // reached.
        const std::vector<CDrawObj> drawing{
            CDrawObj::line({0, 0}, {1000, 0}),
            CDrawObj::arc(CDrawObj::ArcCcw, {1000, 500}, 500, 270, 90),
            CDrawObj::line({1500, 500}, {1500, 1500}),
        };
        sim.controller().state<sim::ProgramMemory>().store(
            "PATH", ProgramGenerator::generate(drawing, NumberFormat(3), true).lines);

        CShowPosition window(link, op, state, settings);
        window.resize(600, 400);
        // Right after `initialUpdate`, polling is on, the path holds the single starting point and
        // the update time field shows 150.
        QVERIFY(window.initialUpdate());
        QVERIFY(window.polling());
        QCOMPARE(window.display().path().size(), std::size_t(1));
        QCOMPARE(window.updateTime()->value(), 150);

        std::string reply;
        QVERIFY(link.SendCommand("QPPATH N1A", reply, true));
        // Forty polls at 5 ms of simulated time each give the run 200 ms.
        for (int i = 0; i < 40; ++i) {
            sim.clock.advance(std::chrono::milliseconds(5));
            window.pollOnce();
        }
        const auto& path = window.display().path();
        QCOMPARE(path.back(), (TrackPoint{1500, 1500}));
        QVERIFY(std::find(path.begin(), path.end(), TrackPoint{1000, 0}) != path.end());
        QVERIFY(std::find(path.begin(), path.end(), TrackPoint{1500, 500}) != path.end());
        // The tooltip shows the controller's position as read, while `path()` holds the scaled
        // points.
        QVERIFY(window.canvas()->toolTip().contains("X = 1500, Y = 1500"));

        // The path is drawn in yellow on the black canvas, also after the
        // event loop has turned (opening runs once).
        window.show();
        // Waiting for exposure turns the event loop. The path must still have more than three
        // points, so showing the window does not reset the trace.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.display().path().size() > 3);
        // The canvas is rendered into an RGB32 image and every pixel of pure yellow (255,255,0) is
        // counted. More than 50 are required, and on failure the count is printed.
        QImage image(window.canvas()->size(), QImage::Format_RGB32);
        window.canvas()->render(&image);
        int yellow = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                yellow += image.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
        QVERIFY2(yellow > 50, qPrintable(QString::number(yellow)));

        // Typing 500 alone does nothing. The click on "button1339" stores "500.00" under ScaleX,
        // with two decimals, and sets the canvas scale to 500.
        window.divisorField(false)->setText("500");
        QTest::mouseClick(window.findChild<QPushButton*>("button1339"), Qt::LeftButton);
        QCOMPARE(settings.readString("Settings", "ScaleX").value_or(""), std::string("500.00"));
        QCOMPARE(window.canvas()->geometry().scaleX, 500.0);
    }

    // The type is passed as an int column and cast back to ControllerType in the test body.
    void scalesByTheAxisFactorsOfEachControllerType_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("QRA/WRA") << int(ControllerType::QraWra);
        QTest::newRow("VKL") << int(ControllerType::Vkl);
        QTest::newRow("PRQ-alpha") << int(ControllerType::PrqAlpha);
    }

    // Axis factors with decimals: the divisor fields show the stored scales
    // times the factors, the path is the positions divided by the factors.
    void scalesByTheAxisFactorsOfEachControllerType() {
        QFETCH(int, type);
        test::ScriptedOperator op;
        test::InProcessSim sim(static_cast<ControllerType>(type));
        ControllerLink link{op, sim.clock};
        QVERIFY(sim.attach(link));
        AppState state;
        state.controllerType = static_cast<ControllerType>(type);
        MemoryProfileStore settings;
        std::string reply;
        // "1P3R" reads axis 1's factor ("1.000" by default). "1P3S"/"2P3S" set axis 1 to 0.5 and
        // axis 2 to 2.5, and axis 2 is read back to check the write.
        QVERIFY(link.SendCommand("1P3R", reply, true));
        QCOMPARE(reply, std::string("1.000")); // the factor as the controller gives it
        QVERIFY(link.SendCommand("1P3S0.500", reply, true));
        QVERIFY(link.SendCommand("2P3S2.500", reply, true));
        QVERIFY(link.SendCommand("2P3R", reply, true));
        QCOMPARE(reply, std::string("2.500"));
        sim.controller().state<sim::ProgramMemory>().store(
            "PATH", ProgramGenerator::generate(
                        {CDrawObj::line({0, 0}, {1001, 0}), CDrawObj::line({1001, 0}, {1001, 502})},
                        NumberFormat(3), false)
                        .lines);

        CShowPosition window(link, op, state, settings);
        window.resize(600, 400);
        QVERIFY(window.initialUpdate());
        QCOMPARE(window.divisorField(false)->text(), QString("1000.00")); // 2000 × 0.5
        QCOMPARE(window.divisorField(true)->text(), QString("2500.00"));  // 1000 × 2.5
        QVERIFY(link.SendCommand("QPPATH N1A", reply, true));
        for (int i = 0; i < 40; ++i) {
            sim.clock.advance(std::chrono::milliseconds(5));
            window.pollOnce();
        }
        // X is 1001 / 0.5 = 2002. Y is 502 / 2.5 = 200.8, which ends in the path as 200, so the
        // fraction is dropped.
        QCOMPARE(window.display().path().back(), (TrackPoint{2002, 200})); // 502 / 2.5 = 200.8
        QVERIFY(window.canvas()->toolTip().contains("X = 1001, Y = 502"));
    }

    // This link is built without a simulator or clock, so `initialUpdate` fails and polling never
    // starts.
    void closesWhenThereIsNoController() {
        test::ScriptedOperator op;
        ControllerLink link{op};
        AppState state;
        MemoryProfileStore settings;
        CShowPosition window(link, op, state, settings);
        QVERIFY(!window.initialUpdate());
        QVERIFY(!window.polling());
    }
};

QTEST_MAIN(ShowPositionTest)
#include "show_position_test.moc"

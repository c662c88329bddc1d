// The I/O monitors and the status monitor against the simulated controller:
// lamps follow the machine, a click on an output lamp switches that output,
// the status monitor shows a power stage error and the temperatures.
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "live/c_io_mon_qra.h"
#include "live/c_io_monitor.h"
#include "live/c_status_erweitert.h"
#include "live/direkt_betrieb.h"
#include "live/kc_busy_progress_ctrl.h"
#include "live/lamp_label.h"
#include "machine_commands.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "sim_bus.h"
#include "sim_machine.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <QTest>
#include <functional>

using namespace quendal;

// Registering ControllerType lets the data table use it as a column that QFETCH can read.
Q_DECLARE_METATYPE(quendal::ControllerType)

class MonitorWindowsTest : public QObject {
    Q_OBJECT

private:
    // This directory lasts as long as the test object, so every open() rewrites the same
    // settings.ini inside it.
    QTemporaryDir m_dir;
    std::unique_ptr<SimulatedController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;

    // Runs act on the machine of controller 0 while holding the bus lock and returns whatever act
    // returns. For example, a lambda that returns m.output(2) yields that bool.
    template <typename F> auto withMachine(F act) {
        const auto lock = m_controller->bus().lock();
        return act(sim::MachineCommands::machineOf(m_controller->bus().controller(0)));
    }

    // Builds a whole session from scratch: a new simulator with the given axes and optional
    // set-up, a settings file that points at its pseudo-terminal, and a started program with the
    // window for command opened. Any view from an earlier call is gone after this returns.
    template <class View>
    View* open(ControllerType type, int axes, int command,
               const std::function<void(sim::SimController&)>& setUp = {}) {
        // The old program is destroyed before the controller it talks to is replaced.
        m_app.reset();
        m_controller = std::make_unique<SimulatedController>(type);
        std::string error;
        if (!m_controller->start(error))
            return nullptr;
        {
            const auto lock = m_controller->bus().lock();
            sim::MachineCommands::setAxes(m_controller->bus().controller(0), axes);
            if (setUp)
                setUp(m_controller->bus().controller(0));
        }
        const QString ini = m_dir.filePath("settings.ini");
        // Removing the file first keeps values from an earlier open() from carrying over.
        QFile::remove(ini);
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("Settings/ActiveCom", QString::fromStdString(m_controller->pty()));
        settings.setValue("Settings/StrgType", static_cast<int>(type));
        settings.setValue("Settings/Interval", 100);
        settings.setValue("Settings/Language", 2057);
        settings.sync();
        m_app = std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(ini));
        m_app->start({}, false);
        QMdiSubWindow* sub = m_app->mainFrame()->openLiveWindow(command);
        // Returns null if the simulator fails to start, if no window opens, or if the window is of
        // another class.
        return sub ? qobject_cast<View*>(sub->widget()) : nullptr;
    }

private slots:
    void init() {
        // Every message box is answered with Ok without being shown, so no dialog blocks the test.
        MessageBoxes::setResponder([](const QString&, Buttons, MessageIcon) { return Answer::Ok; });
    }
    void cleanup() {
        m_app.reset();
        m_controller.reset();
        MessageBoxes::setResponder({});
    }

    void vklMonitorShowsAndSwitches() {
        auto* view = open<CIoMonitor>(ControllerType::Vkl, 2, cmd::IoMonitor);
        QVERIFY(view);
        withMachine([](sim::SimMachine& m) {
            m.setInput(3, true);
            m.axes[1].position = m.axes[1].maxTravel; // Y stands on its plus limit switch
        });
        QTRY_COMPARE(view->inputLamp(2)->lamp(), Lamp::Green);
        QCOMPARE(view->inputLamp(0)->lamp(), Lamp::Grey);
        // Index 1 is the Y axis, which stands on its limit, and index 0 is X, which does not.
        QTRY_COMPARE(view->limitLamp(1, true)->lamp(), Lamp::Red);
        QTRY_COMPARE(view->limitLamp(0, true)->lamp(), Lamp::Green);
        QCOMPARE(view->statusLamp(2)->lamp(), Lamp::Red); // emergency stop limit switch
        // Output lamps are counted from 0 and outputs from 1, so lamp 1 switches output 2.
        QTest::mouseClick(view->outputLamp(1), Qt::LeftButton);
        // The output is checked without waiting, so it must already be on when the click returns;
        // only the lamp below is allowed to lag.
        QVERIFY(withMachine([](sim::SimMachine& m) { return m.output(2); }));
        QTRY_COMPARE(view->outputLamp(1)->lamp(), Lamp::Yellow);
        view->voltButton()->click();
        QTRY_COMPARE(view->adBox(0)->text(), QString("2.500"));
        // The hidden status edit holds "SB" reversed: bit 2 (a limit switch) third.
        QVERIFY(view->statusEdit()->isHidden());
        QCOMPARE(view->statusEdit()->text().size(), 8);
        QCOMPARE(view->statusEdit()->text().at(2), QChar('1'));
        // The hidden edit must match the text the monitor's logic derives from the status bits.
        QCOMPARE(view->statusEdit()->text(), QString::fromStdString(view->logic().statusBits()));
    }

    // One axis: no Y limit switches, second channel or Y counter, and a lower window.
    void vklMonitorWithOneAxisHidesTheYAxis() {
        auto* two = open<CIoMonitor>(ControllerType::Vkl, 2, cmd::IoMonitor);
        QVERIFY(two);
        // The height of the MDI sub-window is taken now, because the next open() destroys this
        // program and `two` with it.
        const int twoHigh = two->parentWidget()->height();
        QVERIFY(two->limitLamp(1, true)->isVisibleTo(two) && two->adBox(1)->isVisibleTo(two));
        auto* one = open<CIoMonitor>(ControllerType::Vkl, 1, cmd::IoMonitor);
        QVERIFY(one);
        QVERIFY(!one->limitLamp(1, true)->isVisibleTo(one));
        QVERIFY(!one->adBox(1)->isVisibleTo(one));
        QVERIFY(one->limitLamp(0, true)->isVisibleTo(one) && one->adBox(0)->isVisibleTo(one));
        QVERIFY(one->parentWidget()->height() < twoHigh);
    }

    // The main window finds an open I/O monitor by its caption, the PRQ one too.
    void ioMonitorCaptionFollowsTheType_data() {
        QTest::addColumn<ControllerType>("type");
        QTest::addColumn<QString>("caption");
        QTest::newRow("QRA/WRA") << ControllerType::QraWra << "IO-Monitor QRA";
        QTest::newRow("PRQ-alpha") << ControllerType::PrqAlpha << "IO-Monitor PRQ";
    }
    // The same sub-window must come back from a second open, with only one window in the MDI area,
    // and this must still hold after switching to German. This shows that the caption it is found
    // by does not change with the language.
    void ioMonitorCaptionFollowsTheType() {
        QFETCH(ControllerType, type);
        QFETCH(QString, caption);
        QVERIFY(open<CIoMonQRA>(type, 1, cmd::IoMonitor));
        CMainFrame& frame = *m_app->mainFrame();
        QMdiSubWindow* first = frame.mdiArea()->activeSubWindow();
        QCOMPARE(first->windowTitle(), caption);
        QCOMPARE(frame.openLiveWindow(cmd::IoMonitor), first);
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 1);
        m_app->setLanguage(Language::German);
        QCOMPARE(first->windowTitle(), caption);
        QCOMPARE(frame.openLiveWindow(cmd::IoMonitor), first);
    }

    // Without temperatures the status monitor is lower and opens top left;
    // the bit labels stand right of the lamp columns of the axes present.
    void statusMonitorFormFollowsAxesAndTemperatures() {
        struct Form {
            QSize size;
            QPoint place;
            int labelX;
            bool temperatures;
        };
        // Sets parameter 48 to p48 on every axis, opens the direct mode window, then opens the
        // status monitor and measures it. It returns a default Form if either window fails to
        // open, and that Form then fails the checks below.
        const auto formOf = [this](int axes, const char* p48) -> Form {
            // Another window first: the next would stand below and right of it.
            if (!open<CDirektBetrieb>(
                    ControllerType::Vkl, axes, cmd::DirectMode, [axes, p48](sim::SimController& c) {
                        for (int axis = 1; axis <= axes; ++axis)
                            sim::ParameterRegisterCommands::memoryOf(c).setParameter(axis, 48, p48);
                    }))
                return {};
            // Enlarging the main frame leaves room for the status monitor beside the direct mode
            // window.
            m_app->mainFrame()->resize(1600, 1000); // room beside it
            QMdiSubWindow* sub = m_app->mainFrame()->openLiveWindow(cmd::StatusMonitor);
            auto* view = sub ? qobject_cast<CStatusErweitert*>(sub->widget()) : nullptr;
            if (!view)
                return {};
            // labelX is the x of the first bit label in the view's own coordinates; a larger value
            // means more lamp columns stand to its left.
            return {sub->size(), sub->pos(), view->bitLabel(0)->mapTo(view, QPoint()).x(),
                    view->temperatureGroup()->isVisibleTo(view)};
        };
        const Form hot = formOf(2, "1");
        const Form plain = formOf(2, "0");
        const Form oneAxis = formOf(1, "0");
        const Form fourAxes = formOf(4, "0");
        QVERIFY(hot.temperatures);
        QVERIFY(!plain.temperatures);
        QVERIFY2(plain.size.height() < hot.size.height(),
                 qPrintable(QString("%1 vs %2").arg(plain.size.height()).arg(hot.size.height())));
        QVERIFY(plain.size.width() <= hot.size.width());
        QCOMPARE(plain.place, QPoint(0, 0));
        QVERIFY(hot.place != QPoint(0, 0));
        QVERIFY(oneAxis.labelX < plain.labelX);
        QVERIFY(plain.labelX < fourAxes.labelX);
        QVERIFY(oneAxis.size.width() < fourAxes.size.width());
    }

    void qraMonitorWithOneAxis() {
        auto* view = open<CIoMonQRA>(ControllerType::QraWra, 1, cmd::IoMonitor);
        QVERIFY(view);
        // With one axis, the second output bank is disabled and the second limit row is hidden.
        QVERIFY(!view->outputBank(1)->isEnabled());
        QVERIFY(view->limitRow(0)->isVisibleTo(view));
        QVERIFY(!view->limitRow(1)->isVisibleTo(view));
        // Rows hold 8 outputs, so lamp (0, 2) is output 3, and lamp (1, 0) further down would be
        // output 9.
        QTest::mouseClick(view->outputLamp(0, 2), Qt::LeftButton);
        QVERIFY(withMachine([](sim::SimMachine& m) { return m.output(3); }));
        QTRY_COMPARE(view->outputLamp(0, 2)->lamp(), Lamp::Yellow);
        QTest::mouseClick(view->outputLamp(1, 0), Qt::LeftButton); // row 2 is not there
        // Output 9 must stay off, because clicking the disabled bank switches nothing.
        QVERIFY(!withMachine([](sim::SimMachine& m) { return m.output(9); }));
        QTRY_COMPARE(view->limitLamp(0, true)->lamp(), Lamp::Green);
    }

    void prqMonitorSwitchesSingleOutputs() {
        auto* view = open<CIoMonQRA>(ControllerType::PrqAlpha, 1, cmd::IoMonitor);
        QVERIFY(view);
        // Unlike the QRA monitor, the PRQ monitor with one axis still enables bank 3.
        QVERIFY(view->outputBank(3)->isEnabled());
        // Lamp (1, 2) is output 8 + 2 + 1 = 11.
        QTest::mouseClick(view->outputLamp(1, 2), Qt::LeftButton);
        QVERIFY(withMachine([](sim::SimMachine& m) { return m.output(11); }));
        QTRY_COMPARE(view->outputLamp(1, 2)->lamp(), Lamp::Yellow);
    }

    void statusMonitorShowsPowerStageErrorAndTemperature() {
        auto* view = open<CStatusErweitert>(ControllerType::Vkl, 2, cmd::StatusMonitor);
        QVERIFY(view);
        QVERIFY(!view->temperatureGroup()->isHidden());
        withMachine([](sim::SimMachine& m) {
            m.axes[1].powerStageError = true;
            m.axes[0].temperature = 75;
        });
        // The power stage error set on axis 1 shows on that axis's extended lamp 0 and on general
        // lamp 3.
        QTRY_COMPARE(view->extendedLamp(1, 0)->lamp(), Lamp::Red);
        QCOMPARE(view->extendedLamp(0, 8)->lamp(), Lamp::Green); // X stands
        QTRY_COMPARE(view->generalLamp(3)->lamp(), Lamp::Red);
        // With a temperature of 75, the first bar is drawn in this yellow and stands at 75.
        QTRY_COMPARE(view->temperatureBar(0)->barColour(), QColor(255, 233, 37));
        QCOMPARE(view->temperatureBar(0)->position(), 75);
    }

    void statusMonitorWithoutTemperatures() {
        auto* view = open<CStatusErweitert>(ControllerType::QraWra, 1, cmd::StatusMonitor);
        QVERIFY(view);
        QVERIFY(view->temperatureGroup()->isHidden());
        m_app->setLanguage(Language::German);
        // Switching the language relabels the open window's button at once.
        QCOMPARE(view->setButton()->text(), QString("Setzen!"));
    }
};

QTEST_MAIN(MonitorWindowsTest)
#include "monitor_windows_test.moc"

// The operation window against the simulated controller on a pseudo-terminal:
// every way a jog can end sends its stop texts, Escape and STOP stop every
// axis, opening moves nothing, and a typed text that is no number is refused.
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "link/control_bytes.h"
#include "live/c_fahr_betrieb.h"
#include "live/jog_button.h"
#include "machine_commands.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "sim_bus.h"
#include "sim_machine.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace quendal;
using Jog = FahrBetrieb::JogButton;

// A single instance runs every test function; init builds a new simulator, app and operation
// window before each one, and cleanup destroys them, so no jog or link state carries over from one
// test to the next.
class OperationWindowTest : public QObject {
    Q_OBJECT

private:
    // Holds settings.ini for every test of the run; init deletes the file before writing it, so no
    // key from an earlier test can remain.
    QTemporaryDir m_dir;
    // Text of every message box, filled by the responder installed in init.
    QStringList m_messages;
    std::unique_ptr<SimulatedController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;
    // The QPointer turns null once the sub-window is destroyed, which
    // closingTheWindowDuringAJogStopsEveryAxis waits for.
    QPointer<QMdiSubWindow> m_sub;

    CMainFrame& frame() { return *m_app->mainFrame(); }
    // Null once the sub-window is gone, or when its widget is not a CFahrBetrieb.
    CFahrBetrieb* view() { return m_sub ? qobject_cast<CFahrBetrieb*>(m_sub->widget()) : nullptr; }

    // The command texts the simulator heard, in order.
    QStringList heard() const {
        // The log is read under the bus lock, as every access to the simulator in this file is.
        const auto lock = m_controller->bus().lock();
        QStringList texts;
        for (const auto& record : m_controller->bus().log().records()) {
            // A record's text starts after its first two bytes and ends before ETX; records
            // without ETX, or with ETX before index 2, are skipped. Example: two bytes, then
            // "IAR", then ETX gives etx 5, and substr(2, 3) is "IAR".
            const std::size_t etx = record.raw.find(ctl::ETX);
            if (etx != std::string::npos && etx >= 2)
                texts << QString::fromStdString(record.raw.substr(2, etx - 2));
        }
        return texts;
    }
    // mark is a count of texts taken before an action, so only the texts heard after it remain;
    // this holds because nothing here clears the log.
    QStringList heardSince(qsizetype mark) const { return heard().mid(mark); }
    // Asks the simulated machine itself, so the result shows real motion rather than what the
    // window believes.
    bool moving(int axis) {
        const auto lock = m_controller->bus().lock();
        return sim::MachineCommands::machineOf(m_controller->bus().controller(0)).moving(axis);
    }

    // Holds the axis-1 plus button; returns the number of frames heard before.
    qsizetype startJog() {
        // Counted before the press, so the jog's start text falls within heardSince(mark).
        const qsizetype mark = heard().size();
        JogButton* button = view()->jogButton(Jog::Slot1Plus);
        // Press only: the button stays held, and each test ends the jog in a different way.
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        return mark;
    }
    // The jog's start went out and the axis runs.
    void expectJogStarted(qsizetype mark) {
        QTRY_VERIFY(heardSince(mark).contains("1+100 "));
        QVERIFY(view()->logic().jogging());
        // The QTRY macros keep processing events until the condition holds or they time out,
        // because the simulator answers and moves after the call returns.
        QTRY_VERIFY(moving(1));
    }
    // The trailing space separates the jog's own stop from the "1S" and "2S" the window sends when
    // it stops every axis.
    void expectJogStopped(qsizetype mark) { QTRY_VERIFY(heardSince(mark).contains("1S ")); }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_messages.clear();
        // Every box is answered Ok and recorded, so none blocks the test waiting for input.
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return Answer::Ok;
        });
        m_controller = std::make_unique<SimulatedController>(ControllerType::QraWra);
        std::string error;
        QVERIFY2(m_controller->start(error), error.c_str());
        {
            const auto lock = m_controller->bus().lock();
            sim::SimController& controller = m_controller->bus().controller(0);
            // Two axes, so stopping every axis shows up as both "1S" and "2S".
            sim::MachineCommands::setAxes(controller, 2);
            for (int axis = 1; axis <= 2; ++axis) {
                auto& memory = sim::ParameterRegisterCommands::memoryOf(controller);
                memory.setParameter(axis, 3, "100"); // jog distance
                memory.setParameter(axis, 14, "50"); // slow: a jog outlasts the test's steps
            }
        }
        const QString ini = m_dir.filePath("settings.ini");
        QFile::remove(ini);
        QSettings settings(ini, QSettings::IniFormat);
        // Points the app at the simulator's pseudo-terminal.
        settings.setValue("Settings/ActiveCom", QString::fromStdString(m_controller->pty()));
        settings.setValue("Settings/StrgType", 0);
        settings.setValue("Settings/Interval", 100);
        settings.setValue("Settings/Language", 2057);
        // Written to disk before the app reads the file.
        settings.sync();
        m_app = std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(ini));
        m_app->start({}, false);
        QVERIFY(m_app->link().portOpen);
        m_sub = frame().openLiveWindow(cmd::Operation);
        QVERIFY(view());
        // Waits out the start-up traffic; openingSendsOnlyReads checks its first five texts.
        QTRY_VERIFY(heard().size() >= 7); // the configuration and the first poll
    }

    void cleanup() {
        // The app goes first, so whatever it sends while shutting down still reaches a running
        // simulator.
        m_app.reset();
        m_controller.reset();
        // Removes the responder, whose lambda captures this fixture.
        MessageBoxes::setResponder({});
    }

    void openingSendsOnlyReads() {
        // Lets several polls pass before the texts are checked.
        QTest::qWait(300);
        const QStringList texts = heard();
        QCOMPARE(texts.mid(0, 5), (QStringList{"IAR", "1P20R", "1P14R", "2P20R", "2P14R"}));
        for (const QString& text : texts)
            QVERIFY2(text.endsWith('R'), qPrintable(text));
        QVERIFY(view()->stopButton()->isEnabled());
    }

    void releaseOutsideTheButtonStopsTheJog() {
        const qsizetype mark = startJog();
        expectJogStarted(mark);
        // Waits up to 2000 ms for the "1L+ " text before releasing.
        QTRY_VERIFY_WITH_TIMEOUT(heardSince(mark).contains("1L+ "), 2000);
        // Released over another widget, as the window system delivers it.
        QWidget* elsewhere = view()->counterEdit(1);
        QWidget* top = elsewhere->window();
        QVERIFY(top->windowHandle());
        // Released through the top-level window rather than on the button, so Qt itself picks the
        // receiving widget, as it would for a release from the window system.
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {},
                            elsewhere->mapTo(top, elsewhere->rect().center()));
        expectJogStopped(mark);
        QTRY_VERIFY(!moving(1));
        QVERIFY(!view()->logic().jogging());
    }

    void focusLossStopsTheJog() {
        const qsizetype mark = startJog();
        expectJogStarted(mark);
        view()->moveEdit(0)->setFocus();
        expectJogStopped(mark);
        QTRY_VERIFY(!moving(1));
    }

    void mouseGrabbedElsewhereStopsTheJog() {
        const qsizetype mark = startJog();
        expectJogStarted(mark);
        // Taking the mouse grab away from the held button must end the jog.
        view()->counterEdit(0)->grabMouse();
        expectJogStopped(mark);
        // Gives the grab back so it does not outlast the test.
        view()->counterEdit(0)->releaseMouse();
    }

    void closingTheWindowDuringAJogStopsEveryAxis() {
        const qsizetype mark = startJog();
        expectJogStarted(mark);
        m_sub->close();
        // Waits until the sub-window is destroyed, not only hidden.
        QTRY_VERIFY(!m_sub);
        const QStringList after = heardSince(mark);
        const qsizetype stop = after.indexOf("1S ");
        QVERIFY(stop >= 0);
        // The jog ends at once; the window's stop of every axis follows (a
        // poll may come between when the closing moved the focus first).
        const qsizetype each = after.indexOf("1S", stop);
        QVERIFY(each > stop);
        QCOMPARE(after.mid(each), (QStringList{"1S", "2S"}));
        QTRY_VERIFY(!moving(1));
    }

    void quittingDuringAJogStopsEveryAxis() {
        const qsizetype mark = startJog();
        expectJogStarted(mark);
        // Destruction finishes before reset returns, so the texts below are read without waiting.
        m_app.reset(); // the main window closes with its windows, then the link
        const QStringList after = heardSince(mark);
        QVERIFY(after.contains("1S "));
        // The last two texts heard are the stops of both axes.
        QCOMPARE(after.mid(after.size() - 2), (QStringList{"1S", "2S"}));
        QVERIFY(!moving(1));
    }

    void linkLostDuringAJogStopsIt() {
        // A short timeout, so the lost link is noticed within the test's waits.
        m_app->link().timeoutMs = 300;
        const qsizetype mark = startJog();
        expectJogStarted(mark);
        {
            const auto lock = m_controller->bus().lock();
            sim::SimMisbehaviour silent;
            // From here the simulator ignores every command, yet the jog's stop text must still go
            // out.
            silent.neverAnswer = true;
            m_controller->bus().setMisbehaviour(silent);
        }
        expectJogStopped(mark);
        QVERIFY(!view()->logic().jogging());
        QTRY_COMPARE(view()->staleLabel()->text(), QString("not updated: no answer"));
        // With the link stale, the counter edit is disabled while STOP stays enabled.
        QVERIFY(!view()->counterEdit(0)->isEnabled());
        QVERIFY(view()->stopButton()->isEnabled());
    }

    void escapeStopsAllAxesAndStopStaysEnabled() {
        const qsizetype mark = heard().size();
        // A move of 5000 on axis 1, long enough to still be running when Escape is pressed.
        view()->moveEdit(0)->setText("5000");
        QTest::mouseClick(view()->startButton(0), Qt::LeftButton);
        QTRY_VERIFY(moving(1));
        QVERIFY(!view()->startButton(0)->isEnabled());
        QVERIFY(view()->stopButton()->isEnabled());
        // Escape in axis 2's edit must stop both axes, not only the one whose edit has focus.
        QTest::keyClick(view()->moveEdit(1), Qt::Key_Escape);
        QTRY_VERIFY(heardSince(mark).contains("2S"));
        QVERIFY(heardSince(mark).contains("1S"));
        QTRY_VERIFY(!moving(1));
        // Start becomes enabled again once the motion has ended.
        QTRY_VERIFY(view()->startButton(0)->isEnabled());
    }

    void moveTextThatIsNoNumberIsRefused() {
        const qsizetype mark = heard().size();
        // "5S" begins with a digit but is no number, so it must be refused before anything is
        // sent.
        view()->moveEdit(0)->setText("5S");
        QTest::mouseClick(view()->startButton(0), Qt::LeftButton);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains("is not a distance"));
        // Waits so that any text the click might have sent would reach the log.
        QTest::qWait(200);
        for (const QString& text : heardSince(mark))
            QVERIFY2(text.endsWith("P20R"), qPrintable(text)); // the poll only
        QVERIFY(!moving(1));
    }

    void languageSwitchRenamesWhileOpen() {
        QCOMPARE(view()->jogButton(Jog::Slot1Plus)->text(), QString("Axis1+ (X+)"));
        // The open window relabels its buttons as soon as the language changes.
        m_app->setLanguage(Language::German);
        QCOMPARE(view()->jogButton(Jog::Slot1Plus)->text(), QString("Achse 1+"));
        QCOMPARE(view()->stopButton()->text(), QString("! STOP !"));
    }
};

QTEST_MAIN(OperationWindowTest)
#include "operation_window_test.moc"

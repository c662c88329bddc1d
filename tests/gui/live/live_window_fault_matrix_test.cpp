// The polled live windows of the desktop program against a simulated
// controller on a real pseudo-terminal that lets the line down while they
// poll: it is silent from the start, falls silent at the start of a poll or
// in the middle of one, refuses everything, sends noise before every reply,
// trickles its replies, or drops the line in the middle of a poll. Each
// window closes when its opening (or the read its poll must have) fails,
// otherwise stops polling and says over its values why they are stale; the
// event loop keeps turning, nothing that moves an axis or switches an output
// is sent, and once the fault is gone the window, opened again, polls as
// before. The unplugged adapter is unplug_test's.
// Size: 7 windows x 7 faults = 49 runs, time-out 250 ms.
#include "../desktop_on_simulator.h"
#include "../simulated_device.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "link/control_bytes.h"
#include "live/c_fahr_betrieb.h"
#include "live/c_io_mon_qra.h"
#include "live/c_io_monitor.h"
#include "live/c_show_position.h"
#include "live/c_status_erweitert.h"
#include "live/lamp_label.h"
#include "machine_commands.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "program_run.h"
#include "sim_machine.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace quendal;

namespace {

constexpr int kTimeoutMs = 250;
constexpr int kIntervalMs = 100;
// Bounded waits: several time-outs and poll rounds, far below a hang.
constexpr int kSettleMs = 6000;
constexpr int kCounter = 1234;
constexpr int kPositionX = 1234;
constexpr int kPositionY = 567;

enum class Fault {
    SilentFromStart,
    SilentAtPollStart,
    SilentMidPoll,
    NakAll,
    Noise,
    Trickle,
    DropMidPoll
};

const char* const kFaultNames[] = {
    "SilentFromStart", "SilentAtPollStart", "SilentMidPoll", "NakAll",
    "Noise",           "Trickle20ms",       "DropMidPoll"};

// What the window does under a fault.
enum class Outcome {
    Closes,  // its opening or the read its poll must have failed
    Stale,   // polling stopped; the window stays and says why
    Refused, // the controller refuses the reads: polling goes on, values marked refused
    Live,    // the fault does not reach the values: it polls as usual
};

struct WindowCase {
    const char* name;
    ControllerType type;
    int command;
    QStringList opening; // what the window sends when it opens
    QStringList poll;    // what one poll sends
    int midPoll;         // a read of the poll whose failure only stops polling
    bool pollStartCloses;
    // The window shows the state the fixture gave the machine.
    std::function<bool(QWidget*)> live;
};

template <class View> View* as(QWidget* widget) {
    return qobject_cast<View*>(widget);
}

const std::vector<WindowCase> kWindows{
    {"Operation",
     ControllerType::QraWra,
     cmd::Operation,
     {"IAR", "1P20R", "1P14R", "2P20R", "2P14R"},
     {"1P20R", "2P20R"},
     1,
     false,
     [](QWidget* w) {
         return as<CFahrBetrieb>(w)->counterEdit(0)->text() == QString::number(kCounter);
     }},
    {"IoMonitorVkl",
     ControllerType::Vkl,
     cmd::IoMonitor,
     {"IAR"},
     {"EG1R", "AG1R", "SUI", "SB", "AD1R", "XP22R", "AD2R", "YP22R"},
     2,
     true,
     [](QWidget* w) { return as<CIoMonitor>(w)->inputLamp(0)->lamp() == Lamp::Green; }},
    {"IoMonitorQra",
     ControllerType::QraWra,
     cmd::IoMonitor,
     {"IAR", "IVR"},
     {"AG1R", "AG2R", "EG1R", "EG2R", "SUI"},
     4,
     true,
     [](QWidget* w) { return as<CIoMonQRA>(w)->inputLamp(0, 0)->lamp() == Lamp::Green; }},
    {"IoMonitorPrq",
     ControllerType::PrqAlpha,
     cmd::IoMonitor,
     {"IAR", "IVR"},
     {"AR0102030405060708", "AR0910111213141516", "ER01020304050607080910111213141516",
      "ER17181920212223242526272829303132", "SUI"},
     4,
     true,
     [](QWidget* w) { return as<CIoMonQRA>(w)->inputLamp(0, 0)->lamp() == Lamp::Green; }},
    // With the power stage temperatures of a VKL.
    {"StatusVkl",
     ControllerType::Vkl,
     cmd::StatusMonitor,
     {"IAR", "IBR", "XP48R"},
     {"SE", "SB", "XP49R", "YP49R"},
     2,
     true,
     [](QWidget* w) {
         auto* view = as<CStatusErweitert>(w);
         return view->extendedLamp(0, 8)->lamp() == Lamp::Green &&
                view->logic().temperatureText(1) == "27 °C";
     }},
    {"StatusQra",
     ControllerType::QraWra,
     cmd::StatusMonitor,
     {"IAR", "IBR"},
     {"SE", "SB"},
     1,
     true,
     [](QWidget* w) { return as<CStatusErweitert>(w)->extendedLamp(0, 8)->lamp() == Lamp::Green; }},
    {"PositionDisplay",
     ControllerType::QraWra,
     cmd::PositionDisplay,
     {"IAR", "1P3R", "2P3R", "XP20R", "YP20R"},
     {"XP20R", "YP20R"},
     1,
     false,
     [](QWidget* w) {
         const auto& path = as<CShowPosition>(w)->display().path();
         return !path.empty() && path.back() == TrackPoint{kPositionX, kPositionY};
     }},
};

Outcome expected(const WindowCase& window, Fault fault) {
    switch (fault) {
    case Fault::SilentFromStart:
        return Outcome::Closes;
    case Fault::SilentAtPollStart:
        return window.pollStartCloses ? Outcome::Closes : Outcome::Stale;
    case Fault::SilentMidPoll:
    case Fault::DropMidPoll:
        return Outcome::Stale;
    case Fault::NakAll:
        // The operation window needs axes to work with; a refused "IAR" has none.
        return window.command == cmd::Operation ? Outcome::Closes : Outcome::Refused;
    case Fault::Noise:
    case Fault::Trickle:
        return Outcome::Live;
    }
    return Outcome::Live;
}

// Reads, and the stop a closing operation window sends: nothing that moves
// an axis or switches an output.
const QRegularExpression kHarmless("^(IAR|IVR|IBR|SE|SB|SUI|[XY1-8]P\\d+R|EG\\dR|AG\\dR|AD\\dR|AR("
                                   "\\d\\d)+|ER(\\d\\d)+|[1-8]=H|[1-8]S)$");

} // namespace

Q_DECLARE_METATYPE(Fault)

class LiveWindowFaultMatrixTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    test::SimulatedDevice m_device{m_dir.filePath("ttyQV0").toStdString()};
    std::unique_ptr<CQuendalCommApp> m_app;
    QPointer<QMdiSubWindow> m_sub;
    const WindowCase* m_window = nullptr;
    // Frames heard on lines of earlier simulators of this run.
    QStringList m_heardBefore;
    int m_startUpFrames = 0;

    CMainFrame& frame() { return *m_app->mainFrame(); }
    QWidget* view() const { return m_sub ? m_sub->widget() : nullptr; }

    // Two axes; axis 1 at counter 1234, input 1 on, temperatures reported.
    static void setUpMachine(sim::SimController& controller) {
        sim::MachineCommands::setAxes(controller, 2);
        sim::SimMachine& machine = sim::MachineCommands::machineOf(controller);
        machine.setInput(1, true);
        machine.axes[0].position = machine.axes[0].origin + kCounter;
        machine.axes[1].temperature = 27;
        auto& memory = sim::ParameterRegisterCommands::memoryOf(controller);
        for (int axis = 1; axis <= 2; ++axis) {
            memory.setParameter(axis, 3, "1");  // axis factor of the position display
            memory.setParameter(axis, 48, "1"); // a VKL that reports its temperatures
        }
        controller.state<sim::ProgramRun>().x = kPositionX;
        controller.state<sim::ProgramRun>().y = kPositionY;
    }
    void plugIn() {
        std::string error;
        QVERIFY2(m_device.plugIn(m_window->type, error, setUpMachine), error.c_str());
    }
    void unplug() {
        m_heardBefore = heard();
        m_device.unplug();
    }
    void startApp() {
        m_app = test::startDesktopOnPort(QString::fromStdString(m_device.path()), m_window->type,
                                         m_dir.filePath("settings.ini"), 2057, kIntervalMs);
        QVERIFY(m_app->link().portOpen);
        m_app->link().timeoutMs = kTimeoutMs;
    }

    int framesHeard() const {
        const auto lock = m_device.bus().lock();
        return static_cast<int>(m_device.bus().log().records().size());
    }
    // Every command text heard in this run, in order.
    QStringList heard() const {
        QStringList texts = m_heardBefore;
        if (!m_device.pluggedIn())
            return texts;
        const auto lock = m_device.bus().lock();
        const bool addressed = m_window->type != ControllerType::PrqAlpha;
        for (const auto& record : m_device.bus().log().records()) {
            std::string text = record.raw.substr(1);
            text = text.substr(0, text.find_first_of(std::string{ctl::ETX, ':'}));
            if (addressed && !text.empty())
                text.erase(0, 1);
            texts << QString::fromStdString(text);
        }
        return texts;
    }
    QString staleNote() const {
        auto* label = view() ? view()->findChild<QLabel*>("stale") : nullptr;
        return label ? label->text() : QString("(no stale note)");
    }

    // The opening and `polls` polls, as the window sends them.
    QStringList rounds(int polls) const {
        QStringList texts = m_window->opening;
        for (int i = 0; i < polls; ++i)
            texts += m_window->poll;
        return texts;
    }
    // What the window sent in this run (the program's start-up before it is not).
    QStringList sentByWindow() const { return heard().mid(m_startUpFrames); }

    void applyFault(Fault fault) {
        const int base = m_startUpFrames = framesHeard();
        const int thirdPoll = base + static_cast<int>(rounds(2).size());
        sim::SimMisbehaviour misbehaviour;
        switch (fault) {
        case Fault::SilentFromStart:
            misbehaviour.neverAnswer = true;
            break;
        case Fault::SilentAtPollStart:
            misbehaviour.silentAfterFrames = thirdPoll;
            break;
        case Fault::SilentMidPoll:
            misbehaviour.silentAfterFrames = thirdPoll + m_window->midPoll;
            break;
        case Fault::NakAll:
            misbehaviour.nakEverything = true;
            break;
        case Fault::Noise:
            misbehaviour.garbageBytes = 8;
            break;
        case Fault::Trickle:
            // The opening and the first poll: each reply byte 20 ms after the last.
            misbehaviour.trickle = std::chrono::milliseconds(20);
            misbehaviour.trickledFrames = base + static_cast<int>(rounds(1).size());
            break;
        case Fault::DropMidPoll:
            misbehaviour.closeAfterFrames = thirdPoll + m_window->midPoll;
            break;
        }
        const auto lock = m_device.bus().lock();
        m_device.bus().setMisbehaviour(misbehaviour);
    }

    void expectOutcome(Outcome outcome, Fault fault) {
        switch (outcome) {
        case Outcome::Closes:
            QTRY_VERIFY_WITH_TIMEOUT(!m_sub, kSettleMs);
            return;
        case Outcome::Stale: {
            const QString why = fault == Fault::DropMidPoll ? "not updated: connection lost"
                                                            : "not updated: no answer";
            QTRY_COMPARE_WITH_TIMEOUT(staleNote(), why, kSettleMs);
            // Polling has stopped: nothing more goes out, and the window stays.
            const int sent = heard().size();
            QTest::qWait(3 * kIntervalMs + kTimeoutMs);
            QCOMPARE(heard().size(), sent);
            QVERIFY(m_sub);
            QCOMPARE(staleNote(), why);
            return;
        }
        case Outcome::Refused: {
            QTRY_COMPARE_WITH_TIMEOUT(staleNote(),
                                      QString("not updated: refused by the controller"), kSettleMs);
            const int sent = heard().size();
            QTRY_VERIFY_WITH_TIMEOUT(heard().size() > sent + m_window->poll.size(), kSettleMs);
            QVERIFY(m_sub);
            QVERIFY(!m_window->live(view()));
            return;
        }
        case Outcome::Live:
            QTRY_VERIFY_WITH_TIMEOUT(m_sub && m_window->live(view()), kSettleMs);
            QCOMPARE(staleNote(), QString());
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(" | ")));
            return;
        }
    }

    // The fault struck the read the row names, and nothing went out after it.
    void expectStruckWhereMeant(Fault fault) {
        const QStringList sent = sentByWindow();
        const QStringList poll = m_window->poll;
        switch (fault) {
        case Fault::SilentFromStart:
            QCOMPARE(sent, m_window->opening.mid(0, 1));
            break;
        case Fault::SilentAtPollStart:
            QCOMPARE(sent, rounds(2) + poll.mid(0, 1));
            break;
        case Fault::SilentMidPoll:
            QCOMPARE(sent, rounds(2) + poll.mid(0, m_window->midPoll + 1));
            break;
        case Fault::DropMidPoll: {
            // The read after the drop may still reach the dying line.
            const QStringList before = rounds(2) + poll.mid(0, m_window->midPoll);
            QCOMPARE(sent.mid(0, before.size()), before);
            QVERIFY(sent.size() <= before.size() + 1);
            break;
        }
        case Fault::NakAll:
            // A refused "IAR" reports no axes: what follows reads for none.
            QCOMPARE(sent.mid(0, 1), QStringList{"IAR"});
            break;
        case Fault::Noise:
        case Fault::Trickle:
            QTRY_VERIFY_WITH_TIMEOUT(sentByWindow().size() >= rounds(1).size(), kSettleMs);
            QCOMPARE(sentByWindow().mid(0, rounds(1).size()), rounds(1));
            break;
        }
    }

    void expectOnlyHarmlessCommands() {
        for (const QString& text : heard())
            QVERIFY2(kHarmless.match(text).hasMatch(), qPrintable(text));
    }

    // With the fault gone (the device back under its name after a drop),
    // the window opened again polls as before.
    void expectUsableAgain(Fault fault) {
        if (fault == Fault::DropMidPoll) {
            unplug();
            plugIn();
            QTRY_VERIFY_WITH_TIMEOUT(m_app->link().portOpen, kSettleMs);
        } else {
            const auto lock = m_device.bus().lock();
            m_device.bus().setMisbehaviour({});
        }
        if (m_sub) {
            m_sub->close();
            QTRY_VERIFY(!m_sub);
        }
        m_messages.clear();
        m_sub = frame().openLiveWindow(m_window->command);
        QVERIFY(m_sub);
        QTRY_VERIFY_WITH_TIMEOUT(m_sub && m_window->live(view()), kSettleMs);
        QCOMPARE(staleNote(), QString());
        const int sent = heard().size();
        QTRY_VERIFY_WITH_TIMEOUT(heard().size() >= sent + 2 * m_window->poll.size(), kSettleMs);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(" | ")));
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_messages.clear();
        m_heardBefore.clear();
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return Answer::Ok;
        });
    }
    void cleanup() {
        m_app.reset();
        m_device.unplug();
        MessageBoxes::setResponder({});
    }

    void faultWhilePolling_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<Fault>("fault");
        for (std::size_t w = 0; w < kWindows.size(); ++w)
            for (int f = 0; f <= static_cast<int>(Fault::DropMidPoll); ++f)
                QTest::addRow("%s/%s", kWindows[w].name, kFaultNames[f])
                    << static_cast<int>(w) << static_cast<Fault>(f);
    }
    void faultWhilePolling() {
        QFETCH(int, window);
        QFETCH(Fault, fault);
        m_window = &kWindows[static_cast<std::size_t>(window)];
        plugIn();
        startApp();
        m_messages.clear();
        applyFault(fault);

        int beats = 0;
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout, [&beats] { ++beats; });
        heartbeat.start(10);

        m_sub = frame().openLiveWindow(m_window->command);
        QVERIFY(m_sub);
        expectOutcome(expected(*m_window, fault), fault);
        if (QTest::currentTestFailed())
            return;
        // Said once, not for every poll.
        QVERIFY2(m_messages.size() <= 2, qPrintable(m_messages.join(" | ")));
        expectStruckWhereMeant(fault);
        const int before = beats;
        QTRY_VERIFY(beats > before + 3);
        expectOnlyHarmlessCommands();
        if (QTest::currentTestFailed())
            return;

        expectUsableAgain(fault);
        expectOnlyHarmlessCommands();
    }
};

QTEST_MAIN(LiveWindowFaultMatrixTest)
#include "live_window_fault_matrix_test.moc"

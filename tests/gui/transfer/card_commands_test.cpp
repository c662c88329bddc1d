// The NornCard commands of the main window against the simulated PRQ-alpha
// controller on a pseudo-terminal: dialogs answered in advance, the format
// wait shown for real.
#include "app/command_ids.h"
#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "../desktop_on_simulator.h"
#include "documents/program_editor_widget.h"
#include "live/kc_busy_progress_ctrl.h"
#include "memory_card.h"
#include "program_memory.h"
#include "sim_bus.h"
#include "transfer/busy_wait_dialog.h"
#include "transfer/c_dlg_rec_program.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quendal;
using namespace std::chrono_literals;

// This declaration lets QTest::addColumn and QFETCH carry ControllerType in data-driven rows.
Q_DECLARE_METATYPE(quendal::ControllerType)

class CardCommandsTest : public QObject {
    Q_OBJECT

private:
    // A single temporary directory serves the whole test object; it holds the settings.ini handed
    // to each desktop.
    QTemporaryDir m_dir;
    // Collects the text of every message box in the order shown; each one is answered Ok.
    QStringList m_messages;
    std::unique_ptr<SimulatedController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;

    // The simulator must be started before the desktop opens its pseudo-terminal. A failing
    // QVERIFY here returns only from startApp, but QTest still records the failure.
    void startApp(ControllerType type) {
        m_controller = std::make_unique<SimulatedController>(type);
        std::string error;
        QVERIFY2(m_controller->start(error), error.c_str());
        m_app = test::startDesktopOn(*m_controller, type, m_dir.filePath("settings.ini"), 1);
        QVERIFY(m_app->link().portOpen);
    }
    CMainFrame& frame() { return *m_app->mainFrame(); }
    // Holds the bus lock for the whole call to f on controller 0 and returns f's result. This lets
    // tests seed or inspect simulated state and carry values out; the lock is released before the
    // caller's checks run.
    template <class F> auto withController(F f) {
        const auto lock = m_controller->bus().lock();
        return f(m_controller->bus().controller(0));
    }

private slots:
    // Runs before each test function. Every message box is answered Ok and recorded, and every
    // file dialog returns an empty string, so nothing waits on a real modal dialog.
    void init() {
        QVERIFY(m_dir.isValid());
        m_messages.clear();
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return Answer::Ok;
        });
        FileDialogs::setResponder([](const FileDialogs::Request&) { return QString(); });
    }

    // The application is destroyed before the simulator it talks to. All three responders are
    // reset so none carries into the next test; the program-list responder is only set by some
    // tests.
    void cleanup() {
        m_app.reset();
        m_controller.reset();
        MessageBoxes::setResponder({});
        FileDialogs::setResponder({});
        CDlgRecProgram::setResponder({});
    }

    void cardCommandsOnlyForPrqAlpha_data() {
        QTest::addColumn<ControllerType>("type");
        QTest::newRow("QRA/WRA") << ControllerType::QraWra;
        QTest::newRow("VKL") << ControllerType::Vkl;
        QTest::newRow("PRQ-alpha") << ControllerType::PrqAlpha;
    }
    void cardCommandsOnlyForPrqAlpha() {
        QFETCH(ControllerType, type);
        startApp(type);
        frame().updateCommandStates();
        // Each of the eleven card commands must be enabled exactly when the type is PRQ-alpha.
        // updateCommandStates above refreshes the actions before they are read.
        for (int id : {cmd::CardSendProgram, cmd::CardSendParameter, cmd::CardSendRegister,
                       cmd::CardReceiveProgram, cmd::CardReceiveParameter, cmd::CardReceiveRegister,
                       cmd::CardDirectory, cmd::CardDeleteProgram, cmd::CardDeleteParameter,
                       cmd::CardDeleteRegister, cmd::CardFormat})
            QCOMPARE(frame().action(id)->isEnabled(), type == ControllerType::PrqAlpha);
        // For the other types, runCommand on a disabled card command returns false.
        if (type != ControllerType::PrqAlpha) {
            QVERIFY(!frame().runCommand(cmd::CardFormat));
            QVERIFY(!frame().runCommand(cmd::CardDirectory));
        }
    }

    // Transmission > Send / Receive / Delete > NornCard, each with its entries.
    void cardCommandsSitInNornCardSubmenus() {
        startApp(ControllerType::PrqAlpha);
        // Transmission is taken as the fourth menu-bar entry; the title check fails if it moves.
        QMenu* transmission = frame().menuBar()->actions().at(3)->menu();
        QCOMPARE(transmission->title(), QString("&Transmission"));
        const auto entriesOf = [](QMenu* menu) {
            QStringList texts;
            for (QAction* entry : menu->actions())
                if (!entry->isSeparator())
                    texts << entry->text();
            return texts;
        };
        // Finds a direct submenu by its exact title, ampersand included, or returns null.
        const auto submenu = [](QMenu* menu, const QString& title) -> QMenu* {
            for (QAction* entry : menu->actions())
                if (entry->menu() && entry->menu()->title() == title)
                    return entry->menu();
            return nullptr;
        };
        // Lists each parent menu with the NornCard entries expected under it, in menu order,
        // separators left out.
        const struct {
            QString parent;
            QStringList card;
        } expected[] = {
            {"&Send", {"&Program", "P&arameter", "&Register"}},
            {"&Receive", {"&Program", "P&arameter", "&Register", "NornCard &directory..."}},
            {"&Delete", {"&Program", "P&arameter", "&Register", "&All (format)..."}},
        };
        for (const auto& e : expected) {
            QMenu* parent = submenu(transmission, e.parent);
            QVERIFY2(parent, qPrintable(e.parent));
            QMenu* card = submenu(parent, "&NornCard");
            QVERIFY2(card, qPrintable(e.parent));
            QCOMPARE(entriesOf(card), e.card);
        }
        // The ordinary entries stay beside the NornCard submenu in the same parent.
        QVERIFY(entriesOf(submenu(transmission, "&Send")).contains("Send &Program"));
        QVERIFY(entriesOf(submenu(transmission, "&Delete")).contains("&Delete Program"));
        // After switching language, the same menu objects are searched under their German titles;
        // the NornCard submenu keeps its name.
        frame().runCommand(cmd::LanguageGerman);
        QVERIFY(submenu(submenu(transmission, "&Empfangen"), "&NornCard"));
    }

    void directoryListsEveryKindWithCounts() {
        startApp(ControllerType::PrqAlpha);
        // Seeds two programs, a register set and a parameter set. The listing shows 'P', 'A' and
        // 'R' as program, parameter set and register set.
        withController([](sim::SimController& c) {
            c.state<sim::MemoryCard>().put('P', "CARD1", {"MA 10", "MA 20"});
            c.state<sim::MemoryCard>().put('R', "REGS", {"1", "2"});
            c.state<sim::MemoryCard>().put('A', "PAR", {"1"});
            c.state<sim::MemoryCard>().put('P', "CARD2", {"MA 30"});
        });
        QStringList listed;
        QString caption, status;
        // Stands in for the dialog's modal run. It reads the caption, the status line (only if
        // visible), and every row, then returns true.
        CDlgRecProgram::setResponder([&](CDlgRecProgram& dialog) {
            caption = dialog.windowTitle();
            status =
                dialog.statusLine()->isVisibleTo(&dialog) ? dialog.statusLine()->text() : QString();
            for (int row = 0; row < dialog.list()->count(); ++row)
                listed << dialog.list()->item(row)->text().simplified();
            return true;
        });
        QVERIFY(frame().runCommand(cmd::CardDirectory));
        QCOMPARE(caption, QString("NornCard directory"));
        QCOMPARE(listed, (QStringList{"Program CARD1 2", "Program CARD2 1", "Parameter set PAR 1",
                                      "Register set REGS 2"}));
        QCOMPARE(status, QString("2 programs, 1 parameter sets, 1 register sets"));
        // The directory shows its result in the dialog alone, with no message box, and clears the
        // transfer flag.
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!m_app->state().transferRunning);
    }

    void programComesFromTheCardAndTheControllerKeepsItsOwn() {
        startApp(ControllerType::PrqAlpha);
        // OWN sits in the controller's program memory and CARD1 on the card; the parameter set PAR
        // must not appear in the program list.
        withController([](sim::SimController& c) {
            c.state<sim::ProgramMemory>().store("OWN", {"VA 1"});
            c.state<sim::MemoryCard>().put('P', "CARD1", {"MA 10", "MA 20"});
            c.state<sim::MemoryCard>().put('A', "PAR", {"1"});
        });
        QStringList listed;
        QString label;
        CDlgRecProgram::setResponder([&](CDlgRecProgram& dialog) {
            label = dialog.findChild<QLabel*>() ? dialog.findChild<QLabel*>()->text() : QString();
            for (int row = 0; row < dialog.list()->count(); ++row)
                listed << dialog.list()->item(row)->text().trimmed();
            // Selecting row 0 and returning true receives CARD1.
            dialog.list()->item(0)->setSelected(true);
            return true;
        });
        QVERIFY(frame().runCommand(cmd::CardReceiveProgram));
        QCOMPARE(listed, QStringList{"CARD1  2"});
        QCOMPARE(label, QString("Programs on the NornCard:"));
        const auto windows = frame().mdiArea()->subWindowList();
        // The received program opens as the only editor window, titled with its card name.
        QCOMPARE(windows.size(), 1);
        auto* editor = qobject_cast<quendal::gui::ProgramEditorWidget*>(windows[0]->widget());
        QVERIFY(editor);
        QCOMPARE(editor->document().title(), std::string("CARD1"));
        QCOMPARE(m_messages, QStringList{"All programs received"});
        // After the receive, the controller's program memory still holds only OWN; the card
        // program was not stored into it.
        const auto names = withController([](sim::SimController& c) {
            std::vector<std::string> list;
            for (const auto& p : c.state<sim::ProgramMemory>().programs())
                list.push_back(p.name);
            return list;
        });
        QCOMPARE(names, std::vector<std::string>{"OWN"});
        QVERIFY(!m_app->state().transferRunning);
    }

    void formatShowsTheBusyWaitUntilTheCardIsReady() {
        startApp(ControllerType::PrqAlpha);
        withController([](sim::SimController& c) {
            c.state<sim::MemoryCard>().put('R', "REG", {"1"});
            // An 800 ms format keeps the wait dialog up long enough for both timers below.
            c.state<sim::MemoryCard>().formatTime = 800ms;
        });
        QString caption, text;
        bool busyMode = false, moved = false;
        bool closable = true;
        QImage first;
        // Returns the first visible BusyWaitDialog among top-level widgets, or null.
        const auto shownWait = [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* wait = qobject_cast<BusyWaitDialog*>(widget); wait && wait->isVisible())
                    return wait;
            return static_cast<BusyWaitDialog*>(nullptr);
        };
        // Both timers must fire while runCommand is still waiting on the format. At 200 ms the
        // first records caption, text, bar mode and a picture of the bar, then rejects the dialog.
        QTimer::singleShot(200, [&] {
            if (BusyWaitDialog* wait = shownWait()) {
                caption = wait->windowTitle();
                text = wait->label()->text();
                busyMode = wait->busyBar()->mode() == CKCBusyProgressCtrl::Busy;
                first = wait->busyBar()->grab().toImage();
                wait->reject(); // Escape: the wait goes on
                // closable ends up true only if reject hid the dialog; the test expects it to stay
                // open.
                closable = !wait->isVisible();
            }
        });
        QTimer::singleShot(450, [&] {
            if (BusyWaitDialog* wait = shownWait())
                moved = wait->busyBar()->grab().toImage() != first;
        });
        QVERIFY(frame().runCommand(cmd::CardFormat));
        QCOMPARE(caption, QString("Format NornCard"));
        QCOMPARE(text, QString("NornCard is being formatted, please wait..."));
        QVERIFY(busyMode);
        QVERIFY2(moved, "the busy block runs back and forth while the card formats");
        QVERIFY(!closable);
        QCOMPARE(m_messages.size(), 2); // the question, then the result
        QCOMPARE(m_messages.back(), QString("NornCard has been successfully formatted!"));
        // A successful format leaves the simulated card with no objects.
        QVERIFY(withController(
            [](sim::SimController& c) { return c.state<sim::MemoryCard>().objects().empty(); }));
        // pumpWhileWaiting must be back to false once the command returns.
        QVERIFY(!m_app->link().pumpWhileWaiting);
    }
};

QTEST_MAIN(CardCommandsTest)
#include "card_commands_test.moc"

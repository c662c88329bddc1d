// What a user expects of the desktop program's windows: sizes that show their
// content, arranging that keeps the main window, every window following a
// language switch, close buttons, the about box and the program's own icon.
#include "app/build_info.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "documents/parameter_editor_widget.h"
#include "documents/program_editor_widget.h"
#include "documents/register_editor_widget.h"
#include "grid/cell_table.h"
#include "grid/grid_view.h"
#include "link/dlg_interface.h"
#include "link/interface_sheet.h"
#include "program_run.h"
#include "sim_bus.h"
#include "sim_controller.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quendal;
using quendal::gui::GridView;
using quendal::gui::ParameterEditorWidget;
using quendal::gui::ProgramEditorWidget;
using quendal::gui::RegisterEditorWidget;

// Each private slot is one test; Qt runs init before and cleanup after every one, and startApp
// puts the program on a freshly started simulated controller.
class DesktopTest : public QObject {
    Q_OBJECT

private:
    // Holds settings.ini and any file a test writes; it is created once for the whole test object,
    // while init deletes the ini before each test.
    QTemporaryDir m_dir;
    // Text of every message box raised since init, recorded by the responder instead of being
    // shown.
    QStringList m_messages;
    std::unique_ptr<SimulatedController> m_controller;
    // cleanup resets this before m_controller, so the program is gone before the pseudo-terminal
    // it names.
    std::unique_ptr<CQuendalCommApp> m_app;

    QString iniFile() const { return m_dir.filePath("settings.ini"); }
    CMainFrame& frame() { return *m_app->mainFrame(); }
    QMdiArea* area() { return frame().mdiArea(); }

    // Writes the controller's pseudo-terminal and type into the ini, as a saved session would hold
    // them, then starts the program on that file; `placed` goes to start unchanged.
    void startApp(ControllerType type = ControllerType::QraWra, bool placed = false) {
        m_controller = std::make_unique<SimulatedController>(type);
        std::string error;
        QVERIFY2(m_controller->start(error), error.c_str());
        QSettings settings(iniFile(), QSettings::IniFormat);
        settings.setValue("Settings/ActiveCom", QString::fromStdString(m_controller->pty()));
        settings.setValue("Settings/StrgType", static_cast<int>(type));
        // The program opens the same file with its own QSettings, so the values must reach the
        // disk before restartApp runs.
        settings.sync();
        restartApp(placed);
    }
    void restartApp(bool placed) {
        // The old program is destroyed before the new one is built, so the two never exist
        // together on one settings file and one port.
        m_app.reset();
        m_app =
            std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(iniFile()));
        m_app->start({}, placed);
    }
    // Returns nullptr when the command is refused or the active window's widget is not an Editor,
    // because qobject_cast yields null for another type.
    template <typename Editor> Editor* newDocument(int command) {
        if (!frame().runCommand(command))
            return nullptr;
        return qobject_cast<Editor*>(area()->activeSubWindow()->widget());
    }
    // Row 0 of an editor's table holds its column headers, so this reads the header text of
    // `column`.
    template <typename Editor> static std::string headerOf(Editor* editor, int column) {
        return std::string(editor->table().text(0, column));
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(iniFile());
        m_messages.clear();
        // Every message box is answered Ok at once, so no test blocks on a dialog, and its text is
        // kept for checks such as the about box.
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return Answer::Ok;
        });
    }

    void cleanup() {
        m_app.reset();
        m_controller.reset();
        // An empty responder is installed, so no later test sees this object's callback.
        MessageBoxes::setResponder({});
    }

    void newWindowsOpenShowingTheirContent() {
        startApp();
        frame().resize(1800, 1200);
        auto* program = newDocument<ProgramEditorWidget>(cmd::NewProgram);
        QVERIFY(program);
        const QFontMetrics metrics(program->grid()->font());
        // At least 80 digits wide, with 8 pixels of slack, and 24 text lines tall: with a '0' 8
        // pixels wide the viewport needs 632 pixels.
        QVERIFY(program->grid()->viewport()->width() >= 80 * metrics.horizontalAdvance('0') - 8);
        QVERIFY(program->grid()->viewport()->height() >= 24 * metrics.height());

        for (int command : {cmd::NewParameter, cmd::NewRegister}) {
            QVERIFY(frame().runCommand(command));
            auto* grid = area()->activeSubWindow()->widget()->findChild<GridView*>();
            QVERIFY(grid);
            // Every column in view, no horizontal scrolling needed.
            QVERIFY2(grid->viewport()->width() >= grid->columnsWidth(),
                     qPrintable(QString::number(command)));
        }
    }

    void tileAndCascadeKeepTheMainWindowAndReachEveryWindow() {
        startApp();
        frame().resize(1000, 700);
        // Lets the event loop apply the resize before the windows open inside the new size.
        QTest::qWait(50);
        for (int command : {cmd::NewProgram, cmd::NewParameter, cmd::NewRegister, cmd::DirectMode})
            QVERIFY(frame().runCommand(command));
        // The last command opened the direct-mode window, so it is the active one.
        QMdiSubWindow* direct = area()->activeSubWindow();
        const QSize directSize = direct->size();
        const QSize frameSize = frame().size();
        for (int command : {cmd::WindowTile, cmd::WindowCascade}) {
            QVERIFY(frame().runCommand(command));
            QTest::qWait(50);
            QCOMPARE(frame().size(), frameSize);
            QCOMPARE(direct->size(), directSize);
            const QRect visible = area()->viewport()->rect();
            QSet<QPair<int, int>> corners;
            for (QMdiSubWindow* sub : area()->subWindowList()) {
                QVERIFY2(visible.contains(sub->geometry()), qPrintable(sub->windowTitle()));
                // A window that can be resized is not left tiny.
                QVERIFY(sub->width() >= 200 && sub->height() >= 150);
                corners.insert({sub->x(), sub->y()});
            }
            // Four windows were opened, so four distinct top-left corners means no two were
            // stacked at the same spot.
            QCOMPARE(corners.size(), 4); // none left behind the others
        }
    }

    void everyOpenWindowFollowsALanguageSwitch() {
        startApp();
        auto* program = newDocument<ProgramEditorWidget>(cmd::NewProgram);
        auto* parameters = newDocument<ParameterEditorWidget>(cmd::NewParameter);
        auto* registers = newDocument<RegisterEditorWidget>(cmd::NewRegister);
        QVERIFY(program && parameters && registers);
        // The program starts in German; the English switch must change headers of already open
        // editors.
        QCOMPARE(headerOf(program, 0), std::string("Znr:"));
        QVERIFY(frame().runCommand(cmd::LanguageEnglish));
        // QTRY_COMPARE keeps polling until the header matches or its time-out passes, since the
        // switch may reach the windows through queued events.
        QTRY_COMPARE(headerOf(program, 0), std::string("Lnr:"));
        QCOMPARE(headerOf(program, 1), std::string("Program"));
        QCOMPARE(headerOf(registers, 1), std::string("Registervalue:"));
        QCOMPARE(headerOf(parameters, 0), std::string("Lnr:"));
        // Besides the table's row 0, the grid model's horizontal header must carry the new text.
        QCOMPARE(program->grid()->model()->headerData(0, Qt::Horizontal).toString(),
                 QString("Program"));
        QVERIFY(frame().runCommand(cmd::LanguageGerman));
        QTRY_COMPARE(headerOf(registers, 1), std::string("Registerwert:"));
        // Only the headers change: nothing to save.
        QVERIFY(!program->document().isModified());
        QVERIFY(!registers->document().isModified());
    }

    void liveWindowsHaveACloseButton() {
        startApp();
        QVERIFY(frame().runCommand(cmd::DirectMode));
        QMdiSubWindow* sub = area()->activeSubWindow();
        // The close button is drawn by the style, so its position is asked of the style with a
        // title-bar option built like the one it paints.
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        option.subControls = QStyle::SC_All;
        option.titleBarFlags = sub->windowFlags();
        option.titleBarState = sub->windowState() | Qt::WindowActive;
        option.state |= QStyle::State_Active;
        option.rect = QRect(0, 0, sub->width(),
                            sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
        const QRect close = sub->style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                         QStyle::SC_TitleBarCloseButton, sub);
        QVERIFY(close.isValid() && !close.isEmpty());
        QTest::mouseMove(sub, close.center());
        QTest::mouseClick(sub, Qt::LeftButton, {}, close.center());
        // The window may close through queued events, so the check is repeated until the list is
        // empty.
        QTRY_VERIFY(area()->subWindowList().isEmpty());
    }

    void advancedInterfacePageShowsRatesAndFoldsAgain_data() {
        QTest::addColumn<int>("type");
        // Each row runs the test below once, with that controller type.
        QTest::newRow("QRA/WRA") << int(ControllerType::QraWra);
        QTest::newRow("VKL") << int(ControllerType::Vkl);
    }

    void advancedInterfacePageShowsRatesAndFoldsAgain() {
        QFETCH(int, type);
        startApp(static_cast<ControllerType>(type));
        QStringList seen;
        // Fires while runCommand's modal sheet is running its own event loop; if no InterfaceSheet
        // is modal then, `seen` stays empty and the comparison fails.
        QTimer::singleShot(50, this, [&seen] {
            auto* sheet = qobject_cast<InterfaceSheet*>(QApplication::activeModalWidget());
            if (!sheet)
                return;
            auto* page = static_cast<CDlgInterface*>(sheet->page(0));
            seen << page->advancedButton()->text();
            page->advancedButton()->click();
            seen << page->advancedButton()->text() << page->interfaceRateLabel(1)->text()
                 << QString::number(page->advancedGroup()->isVisible());
            page->advancedButton()->click();
            seen << page->advancedButton()->text()
                 << QString::number(page->advancedGroup()->isVisible());
            // Closing the sheet ends its modal loop so runCommand returns.
            sheet->reject();
        });
        frame().runCommand(cmd::InterfaceParameters);
        // Expected order: button text folded, unfolded, rate of interface 1, group shown, then
        // folded text and group hidden again.
        QCOMPARE(seen,
                 (QStringList{"Erweitert >>", "<< Erweitert", "115200", "1", "Erweitert >>", "0"}));
    }

    void connectionPaneShowsItsWholeText() {
        startApp();
        const QString text =
            "/dev/serial/by-id/usb-Brightfell_RS485_Adapter_0042-if00-port0 <Open> 115200, n, 8, "
            "1 + CS";
        frame().setPaneText(StatusPane::Connection, text);
        auto* pane = frame().findChild<QLabel*>("pane5");
        QVERIFY(pane);
        // The pane must be wider than the text's pixel width, so nothing of the long device path
        // is cut off.
        QVERIFY(pane->minimumWidth() > pane->fontMetrics().horizontalAdvance(text));
    }

    void mainWindowOpensLargeFirstAndAsLeftAfter() {
        startApp(ControllerType::QraWra, true);
        const QRect screen = frame().screen()->availableGeometry();
        // Fresh settings and `placed` give 80% of the available screen, within 2 pixels of
        // rounding: 1920 wide gives 1536.
        QVERIFY(qAbs(frame().width() - screen.width() * 0.8) <= 2);
        QVERIFY(qAbs(frame().height() - screen.height() * 0.8) <= 2);
        frame().setGeometry(40, 50, 700, 500);
        // Lets the move and resize be processed before the geometry is read.
        QTest::qWait(20);
        const QRect left = frame().geometry();
        QVERIFY(frame().close());
        restartApp(true);
        // Closing stores the geometry, and the restarted program must show exactly the rectangle
        // left.
        QCOMPARE(frame().geometry(), left);
    }

    void aboutNamesVersionBuildAndLicenceUnderOurIcon() {
        startApp();
        QVERIFY(frame().runCommand(cmd::About));
        QCOMPARE(m_messages.size(), 1);
        for (const char* part : {BuildInfo::version(), BuildInfo::build(), BuildInfo::licence()})
            QVERIFY2(m_messages[0].contains(QString::fromUtf8(part)), part);
        // The icon is drawn from our own picture: opaque in the middle, clear in the corner.
        const QImage icon = QApplication::windowIcon().pixmap(64, 64).toImage();
        QVERIFY(!icon.isNull());
        // Opaque centre and transparent corner at 64 by 64 pixels.
        QCOMPARE(icon.pixelColor(32, 32).alpha(), 255);
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
        QVERIFY(frame().runCommand(cmd::NewProgram));
        // Equal cache keys mean the document window shows the application icon itself.
        QCOMPARE(area()->activeSubWindow()->windowIcon().cacheKey(),
                 QApplication::windowIcon().cacheKey());
    }

    // The program of a simulated session runs at a machine's pace: long
    // enough to be paused from the menu while it runs freely.
    void aSimulatedProgramCanBePausedFromTheMenu() {
        startApp();
        // Slows each program line to operator pace, so the run lasts long enough to pause.
        m_controller->setProgramLineTime(SimulatedController::kOperatorPace);
        const QString path = m_dir.filePath("RUN.apr");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("X10\r\nY20\r\nX-10\r\nY-20\r\n");
        file.close();
        QVERIFY(m_app->openDocument(path));
        // Every 20 milliseconds accepts whichever modal dialog is up, so starting the program does
        // not wait on a question.
        QTimer accept;
        connect(&accept, &QTimer::timeout, this, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        accept.start(20);
        // Enabled states are recomputed before triggering, as the actions are only usable once
        // they follow the opened document.
        frame().updateCommandStates();
        frame().action(cmd::ProgramStart)->trigger();
        QVERIFY(m_app->state().programRunning);
        // After the first poll the program must still count as running and offer Pause.
        QTest::qWait(600); // past the first poll
        frame().updateCommandStates();
        QVERIFY(m_app->state().programRunning);
        QVERIFY(frame().action(cmd::ProgramPause)->isEnabled());
        frame().action(cmd::ProgramPause)->trigger();
        QVERIFY(m_app->state().programPaused);
        // The bus lock is held while the simulated controller's run state is read.
        const auto lock = m_controller->bus().lock();
        QCOMPARE(m_controller->bus().controller(0).state<sim::ProgramRun>().state(),
                 sim::ProgramRun::State::Paused);
    }
};

// QTEST_MAIN supplies main; the moc include is needed because a Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"

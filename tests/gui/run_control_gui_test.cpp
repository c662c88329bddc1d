// Running a program from its editor against the simulated controller on a
// pseudo-terminal: breakpoints, the stop at a breakpoint with the variables
// window, resuming to the end, programming errors and closing a running editor.
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/c_var_watch.h"
#include "documents/editor_run_control.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "grid/cell_table_model.h"
#include "grid/grid_view.h"
#include "program_run.h"
#include "sim_bus.h"
#include "sim_controller.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <tuple>

using namespace quendal;
using quendal::gui::CVarWatch;
using quendal::gui::EditorRunControl;
using quendal::gui::GridView;
using quendal::gui::ProgramEditorWidget;

namespace {

// Editor rows 1 to 6 hold these lines in order: row 3 is "Y20 X5" and row 4 is "X-5", the rows the
// tests mark and expect.
const QStringList kProgram = {"XP20S100", "X10", "Y20 X5", "X-5", "Y-20", "X1"};
constexpr Colour kRed = CQuendalCommView::BreakpointColour;

} // namespace

class RunControlGuiTest : public QObject {
    Q_OBJECT

private:
    // The temporary directory holds the settings file and the program file "RUN.apr" for every
    // test function. `init` removes the settings file each time.
    QTemporaryDir m_dir;
    // Texts of all message boxes, collected by the responder set in `init`; several tests expect
    // it empty or holding exactly one message.
    QStringList m_messages;
    std::unique_ptr<SimulatedController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;
    // The timer accepts any modal dialog that is active every 20 ms and counts it in
    // `m_dialogsAnswered`.
    QTimer m_dialogAnswerer;
    int m_dialogsAnswered = 0;

    QString iniFile() const { return m_dir.filePath("settings.ini"); }
    CMainFrame& frame() { return *m_app->mainFrame(); }
    AppState& state() { return m_app->state(); }

    // The bus lock is held for the whole of `act`, which reads or changes controller 0's
    // ProgramRun; whatever `act` returns is passed back.
    template <typename F> auto withRun(F act) {
        const auto lock = m_controller->bus().lock();
        return act(m_controller->bus().controller(0).state<sim::ProgramRun>());
    }
    // This matches substrings of the raw records, so any record containing "SWBS3" counts.
    bool heard(const std::string& command) const {
        const auto& records = m_controller->bus().log().records();
        return std::any_of(records.begin(), records.end(), [&](const auto& record) {
            return record.raw.find(command) != std::string::npos;
        });
    }
    // `back()` assumes the log already has at least one record.
    std::string lastHeard() const { return m_controller->bus().log().records().back().raw; }

    // Writes `kProgram` as Latin-1 with CR LF after every line, opens the file and activates the
    // last MDI subwindow, taken as the new one. Returns nullptr if writing or opening fails, or if
    // that window's widget is not a program editor.
    ProgramEditorWidget* openProgram() {
        const QString path = m_dir.filePath("RUN.apr");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write(kProgram.join("\r\n").toLatin1() + "\r\n");
        file.close();
        if (!m_app->openDocument(path))
            return nullptr;
        QMdiSubWindow* sub = frame().mdiArea()->subWindowList().back();
        frame().mdiArea()->setActiveSubWindow(sub);
        return qobject_cast<ProgramEditorWidget*>(sub->widget());
    }
    // The program row is first mapped to its model row, which can differ, and the vertical header
    // is then clicked at the middle of that section.
    void clickRowNumber(ProgramEditorWidget* editor, int row) {
        QHeaderView* header = editor->grid()->verticalHeader();
        const int section = editor->grid()->cellModel()->modelRow(row);
        const int y = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->width() / 2, y));
    }
    bool enabled(int id) { return frame().action(id)->isEnabled(); }
    // Where the grid shows a paused program: row, column, start, length.
    using Mark = std::tuple<int, int, int, int>;
    // Tests read (-1, -1, 0, 0) as no mark shown.
    static Mark mark(const GridView* grid) {
        const GridView::TextMark& m = grid->textMark();
        return {m.row, m.column, m.start, m.length};
    }
    // The enabled run commands, e.g. "Start Step Remove".
    QString enabledRunCommands() {
        // Command states are refreshed first, as the idle update does, so the enabled flags match
        // the current run state.
        frame().updateCommandStates();
        const std::pair<int, const char*> commands[] = {
            {cmd::ProgramStart, "Start"},  {cmd::ProgramPause, "Pause"},
            {cmd::ProgramExit, "Stop"},    {cmd::ProgramSingleStep, "Step"},
            {cmd::Variables, "Variables"}, {cmd::RemoveBreakpoints, "Remove"}};
        QStringList names;
        // Names are listed in the array's order, so expected strings such as "Start Step Remove"
        // must keep it.
        for (const auto& [id, name] : commands)
            if (enabled(id))
                names << name;
        return names.join(' ');
    }

private slots:
    // Runs before each test function, so every test starts with an empty message list, a zero
    // dialog count and a fresh QRA/WRA controller and application.
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(iniFile());
        m_messages.clear();
        // Every message box answers Ok at once, so none blocks the test; its text is recorded
        // instead.
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return Answer::Ok;
        });
        // The program name dialog and any other modal dialog: take the proposal.
        m_dialogsAnswered = 0;
        m_dialogAnswerer.setInterval(20);
        // This connection is made in every `init`; `cleanup` disconnects it so repeated runs do
        // not stack handlers.
        connect(&m_dialogAnswerer, &QTimer::timeout, this, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++m_dialogsAnswered;
                dialog->accept();
            }
        });
        m_dialogAnswerer.start();
        startApp(ControllerType::QraWra);
    }

    // A simulated controller of `type` and the application connected to it.
    void startApp(ControllerType type) {
        // The old application goes first so it lets go of the old controller before the new one
        // replaces it.
        m_app.reset();
        m_controller = std::make_unique<SimulatedController>(type);
        std::string error;
        QVERIFY2(m_controller->start(error), error.c_str());
        // Every program line takes 150 ms on the simulator unless a test changes it.
        withRun([](sim::ProgramRun& run) { run.lineTime = std::chrono::milliseconds(150); });
        QSettings settings(iniFile(), QSettings::IniFormat);
        // The application reads its port (the simulator's pty), controller type and 100 ms
        // interval from this file, so `sync()` must come before it is built.
        settings.setValue("Settings/ActiveCom", QString::fromStdString(m_controller->pty()));
        settings.setValue("Settings/StrgType", static_cast<int>(type));
        settings.setValue("Settings/Interval", 100);
        settings.setValue("Settings/Language", 2057);
        settings.sync();
        m_app =
            std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(iniFile()));
        m_app->start({}, false);
        // `start` must have opened the pty port.
        QVERIFY(m_app->link().portOpen);
    }

    void cleanup() {
        m_dialogAnswerer.disconnect(this);
        m_dialogAnswerer.stop();
        // The application is destroyed before the controller it talks to.
        m_app.reset();
        m_controller.reset();
        MessageBoxes::setResponder({});
    }

    void breakpointStopShowsPositionAndVariablesThenRunsToTheEnd() {
        std::string reply;
        // R1 is set to 42 before the run; the variables window later reads it back with "R1R".
        QVERIFY(m_app->link().SendCommand("R1S42", reply, true));
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        QCOMPARE(enabledRunCommands(), QString("Start Step Remove"));

        clickRowNumber(editor, 3);
        QCOMPARE(editor->table().cell(3, 0).background, kRed);
        clickRowNumber(editor, 5);
        clickRowNumber(editor, 5); // on and off again
        QVERIFY(editor->table().cell(5, 0).background != kRed);

        QVERIFY(frame().runCommand(cmd::ProgramStart));
        // The one answered dialog is the program name dialog. Its proposal "RUN" comes from the
        // file name and becomes the transfer name.
        QCOMPARE(m_dialogsAnswered, 1);
        QVERIFY(state().programRunning);
        QCOMPARE(state().runningFrame, static_cast<const void*>(editor));
        QCOMPARE(state().transferName, std::string("RUN"));
        QVERIFY(heard("SWBS3"));
        QVERIFY(!heard("SWBS5"));
        QVERIFY(heard("QPRUN N1A"));
        QCOMPARE(enabledRunCommands(), QString("Pause Stop Variables Remove"));

        // The variables window, reading at breakpoints only.
        QVERIFY(frame().runCommand(cmd::Variables));
        CVarWatch* watch = EditorRunControl::of(editor)->variablesWindow();
        QVERIFY(watch && watch->isVisible());
        const QStringList headers = {"Variable:", "Value:", "Status:"};
        for (int column = 0; column < 3; ++column)
            QCOMPARE(watch->grid()->model()->headerData(column, Qt::Horizontal).toString(),
                     headers[column]);
        QVERIFY(!watch->grid()->verticalHeader()->isVisible());
        QCOMPARE(watch->periodicButton()->text(), QString("Periodic \n(100 ms)"));
        // Row 0 of the watch table holds the headers, so row 1 is the first variable.
        watch->table().setText(1, 0, "R1R");
        // The breakpoint button switches periodic reading off, so R1 is read only when the program
        // stops.
        watch->breakpointButton()->click();
        QVERIFY(!watch->watch().periodic());

        QTRY_VERIFY_WITH_TIMEOUT(state().programPaused, 5000);
        QCOMPARE(withRun([](sim::ProgramRun& run) { return run.line(); }), 3);
        GridView* grid = editor->grid();
        QVERIFY(!grid->isEditing());
        QCOMPARE(grid->currentIndex().row(), grid->cellModel()->modelRow(3));
        QCOMPARE(grid->currentIndex().column(), grid->cellModel()->modelColumn(1));
        // The mark covers row 3, column 1, starting at 0 with length 3, which is "Y20" from "Y20
        // X5".
        QCOMPARE(mark(grid), (Mark{3, 1, 0, 3})); // the command "Y20"
        // QTRY is used because the value arrives from the controller after the pause.
        QTRY_COMPARE(watch->table().text(1, 1), std::string("42"));
        QCOMPARE(watch->table().text(1, 2), std::string("<ACK>"));
        QCOMPARE(enabledRunCommands(), QString("Start Stop Step Variables Remove"));

        // Start while paused resumes the run, and the mark is cleared at once.
        QVERIFY(frame().runCommand(cmd::ProgramStart)); // resume
        QVERIFY(!grid->isEditing());
        QCOMPARE(mark(grid), (Mark{-1, -1, 0, 0}));
        QTRY_VERIFY_WITH_TIMEOUT(!state().programRunning, 5000);
        // All six lines run, so stopping at the breakpoint skipped none.
        QCOMPARE(withRun([](sim::ProgramRun& run) { return run.executed(); }),
                 (std::vector<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(enabledRunCommands(), QString("Start Step Remove"));
        QVERIFY(m_messages.isEmpty());
    }

    // VKL controllers are sent the editor's lines without leading blanks; the
    // paused program's command is still found in the indented editor line.
    void pausePositionInAnIndentedLineOnVkl() {
        // The app started by `init` is replaced with one for a VKL controller.
        startApp(ControllerType::Vkl);
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        // With three leading blanks the command "Y20" starts at 3, which is checked below.
        editor->table().setText(3, 1, "   Y20 X5");
        clickRowNumber(editor, 3);
        QVERIFY(frame().runCommand(cmd::ProgramStart));
        QTRY_VERIFY_WITH_TIMEOUT(state().programPaused, 5000);
        QCOMPARE(withRun([](sim::ProgramRun& run) { return run.line(); }), 3);
        GridView* grid = editor->grid();
        QCOMPARE(grid->currentIndex().row(), grid->cellModel()->modelRow(3));
        QCOMPARE(mark(grid), (Mark{3, 1, 3, 3})); // the command "Y20"
        QVERIFY(frame().runCommand(cmd::ProgramExit));
    }

    // Stopping a paused program, also with its keys, leaves an unchanged
    // program unmodified and no line opened for editing.
    void stopWhilePausedLeavesTheProgramAsItWas() {
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        clickRowNumber(editor, 3);
        QVERIFY(frame().runCommand(cmd::ProgramStart));
        QTRY_VERIFY_WITH_TIMEOUT(state().programPaused, 5000);
        QVERIFY(!editor->isWindowModified());
        GridView* grid = editor->grid();
        // The operator reaches for Shift+F5 and looks around with the arrow keys.
        for (Qt::Key key : {Qt::Key_Shift, Qt::Key_F5, Qt::Key_Down, Qt::Key_Up, Qt::Key_F1})
            QTest::keyClick(grid, key, key == Qt::Key_F5 ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(frame().runCommand(cmd::ProgramExit));
        QVERIFY(!state().programRunning);
        QVERIFY(!grid->isEditing());
        QCOMPARE(mark(grid), (Mark{-1, -1, 0, 0}));
        QVERIFY(!editor->isWindowModified());
        QVERIFY(!editor->document().isModified());
        // A typed character still counts as a change.
        QTest::keyClick(grid, Qt::Key_A);
        QVERIFY(editor->document().isModified());
    }

    void singleStepsShowEachLine() {
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        // Single stepping loads the program with "UPRUN N1A" instead of the "QPRUN N1A" that Start
        // sends.
        QVERIFY(frame().runCommand(cmd::ProgramSingleStep)); // loads, waits at line 1
        QVERIFY(state().programRunning);
        QVERIFY(heard("UPRUN N1A"));
        QTRY_VERIFY_WITH_TIMEOUT(state().programPaused, 5000);
        QVERIFY(frame().runCommand(cmd::ProgramSingleStep));
        QCOMPARE(withRun([](sim::ProgramRun& run) { return run.line(); }), 2);
        QCOMPARE(editor->grid()->currentIndex().row(), editor->grid()->cellModel()->modelRow(2));
        QVERIFY(EditorRunControl::of(editor)->run().stepIdle());
        QVERIFY(frame().runCommand(cmd::ProgramExit));
        QVERIFY(!state().programRunning);
        // "IFL" must be the last record heard after Stop.
        QVERIFY(lastHeard().find("IFL") != std::string::npos);
    }

    void programmingErrorMarksTheLineUntilItIsEdited_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("running") << int(cmd::ProgramStart);
        QTest::newRow("single steps") << int(cmd::ProgramSingleStep);
    }

    void programmingErrorMarksTheLineUntilItIsEdited() {
        QFETCH(int, command);
        withRun([](sim::ProgramRun& run) {
            run.errorLine = 4;
            run.lineTime = std::chrono::milliseconds(30);
        });
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        // Stepping stands in the error line's in-place editor when the error comes.
        for (int turn = 0; turn < 8 && m_messages.isEmpty(); ++turn) {
            QVERIFY(frame().runCommand(command));
            QTRY_VERIFY_WITH_TIMEOUT(
                !m_messages.isEmpty() || !state().programRunning || state().programPaused, 5000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_messages.isEmpty(), 5000);
        QCOMPARE(m_messages, QStringList{"Programming error in line 4\r\nCommand: X-5"});
        QVERIFY(!state().programRunning);
        QCOMPARE(editor->table().cell(4, 1).background, CQuendalCommView::ErrorColour);
        QCOMPARE(editor->table().cell(3, 1).background, Colour::window());

        // Opening and ending an edit of the cell, even without a change, clears the error colour.
        editor->grid()->editCell(4, 1, 0, 0);
        editor->grid()->endEdit();
        QCOMPARE(editor->table().cell(4, 1).background, Colour::window());
    }

    void powerStageErrorStopsTheProgram() {
        // The power stage error comes 200 ms into a 1000 ms line, so it stops the program in
        // mid-run.
        withRun([](sim::ProgramRun& run) {
            run.lineTime = std::chrono::milliseconds(1000);
            run.powerStageErrorAfter = std::chrono::milliseconds(200);
        });
        QVERIFY(openProgram());
        QVERIFY(frame().runCommand(cmd::ProgramStart));
        QTRY_VERIFY_WITH_TIMEOUT(!state().programRunning, 5000);
        QCOMPARE(m_messages, QStringList{"Power stage error of an axis!\r\nProgram aborted!"});
        QVERIFY(lastHeard().find("IFL") != std::string::npos);
        QCOMPARE(enabledRunCommands(), QString("Start Step Remove"));
    }

    void pauseShowsWhereTheProgramStands() {
        // At 400 ms per line the pause lands partway through the program.
        withRun([](sim::ProgramRun& run) { run.lineTime = std::chrono::milliseconds(400); });
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        QVERIFY(frame().runCommand(cmd::ProgramStart));
        QTRY_COMPARE_WITH_TIMEOUT(withRun([](sim::ProgramRun& run) { return run.line(); }), 2,
                                  5000);
        // Another editor is active: Pause goes to the running one and brings it forward.
        QVERIFY(frame().runCommand(cmd::NewProgram));
        QVERIFY(frame().mdiArea()->activeSubWindow()->widget() != editor);
        QVERIFY(frame().runCommand(cmd::ProgramPause));
        QCOMPARE(frame().mdiArea()->activeSubWindow()->widget(), editor);
        // Pause sends "SWA" and switches the application into single step mode.
        QVERIFY(heard("SWA"));
        QVERIFY(state().programPaused);
        QVERIFY(state().singleStepMode);
        QCOMPARE(withRun([](sim::ProgramRun& run) { return run.state(); }),
                 sim::ProgramRun::State::Paused);
        // Where it stands: line 2 ("X10") unless this machine was slow.
        const int line = withRun([](sim::ProgramRun& run) { return run.line(); });
        QVERIFY(line >= 2);
        QVERIFY(!editor->grid()->isEditing());
        QCOMPARE(editor->grid()->currentIndex().row(), editor->grid()->cellModel()->modelRow(line));
        const std::string text(editor->table().text(line, 1));
        // The expected mark length is the text up to the first blank, or all of it: "X10" gives 3,
        // and "Y20 X5" gives 3 too.
        const int command =
            static_cast<int>(text.find(' ') == std::string::npos ? text.size() : text.find(' '));
        QCOMPARE(mark(editor->grid()), (Mark{line, 1, 0, command}));
        // Polling stopped with the pause: the program stays where it is.
        QTest::qWait(300);
        QVERIFY(state().programPaused);

        // Breakpoints set while the program runs reach the controller at once.
        clickRowNumber(editor, 5);
        QVERIFY(heard("SWBS5"));
        QCOMPARE(withRun([](sim::ProgramRun& run) { return run.breakpoints; }), std::set<int>{5});
        // Remove Breakpoints clears the red row and the controller's set together.
        QVERIFY(frame().runCommand(cmd::RemoveBreakpoints));
        QVERIFY(editor->table().cell(5, 0).background != kRed);
        QVERIFY(withRun([](sim::ProgramRun& run) { return run.breakpoints.empty(); }));
        QVERIFY(frame().runCommand(cmd::ProgramExit));
        QVERIFY(!state().programRunning);
    }

    void f10IsIgnoredWhileAStepIsCarriedOut() {
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        // The F10 accelerator only reaches the grid while the main window is active.
        frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame()));
        editor->grid()->setFocus();
        frame().updateCommandStates();                // as the idle update does
        QTest::keyClick(editor->grid(), Qt::Key_F10); // the accelerator: first step
        QVERIFY(state().programRunning);
        QVERIFY(heard("UPRUN N1A"));
        QTRY_VERIFY_WITH_TIMEOUT(state().programPaused, 5000);
        // Slower 500 ms lines leave the timer below, which fires at 100 ms, inside the next step.
        withRun([](sim::ProgramRun& run) { run.lineTime = std::chrono::milliseconds(500); });

        bool pressedDuringStep = false;
        QTimer pressDuringStep;
        pressDuringStep.setSingleShot(true);
        // The handler records whether a step is in progress and then presses F10 twice more in
        // that state.
        connect(&pressDuringStep, &QTimer::timeout, this, [&] {
            pressedDuringStep = !EditorRunControl::of(editor)->run().stepIdle();
            QTest::keyClick(editor->grid(), Qt::Key_F10);
            QTest::keyClick(editor->grid(), Qt::Key_F10);
        });
        int triggeredDuringStep = 0;
        // Every trigger of the step action while a step is busy is counted, and the count must
        // stay 0.
        connect(frame().action(cmd::ProgramSingleStep), &QAction::triggered, this, [&] {
            if (!EditorRunControl::of(editor)->run().stepIdle())
                ++triggeredDuringStep;
        });
        pressDuringStep.start(100);
        // Only the step that was started runs: one "SWS", one line further.
        // The program name dialog had the focus; offscreen nobody gives it back.
        frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame()));
        // This step waits for the controller while the event loop turns, so the timer's extra
        // presses happen during it.
        QTest::keyClick(editor->grid(), Qt::Key_F10); // the second step
        QVERIFY(pressedDuringStep);
        QCOMPARE(triggeredDuringStep, 0); // the key never reached the accelerator
        const auto& records = m_controller->bus().log().records();
        QCOMPARE(
            std::count_if(records.begin(), records.end(),
                          [](const auto& r) { return r.raw.find("SWS") != std::string::npos; }),
            1L);
        QCOMPARE(withRun([](sim::ProgramRun& run) { return run.line(); }), 2);
        QVERIFY(frame().runCommand(cmd::ProgramExit));
    }

    void variablesWindowReadsPeriodicallyBesideTheEditor() {
        // 1000 ms lines keep the program running while the window reads periodically.
        withRun([](sim::ProgramRun& run) { run.lineTime = std::chrono::milliseconds(1000); });
        std::string reply;
        QVERIFY(m_app->link().SendCommand("R1S7", reply, true));
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        QVERIFY(frame().runCommand(cmd::ProgramStart));
        QVERIFY(frame().runCommand(cmd::Variables));
        QPointer<CVarWatch> watch = EditorRunControl::of(editor)->variablesWindow();
        QVERIFY(watch);
        QWidget* sub = editor->parentWidget();
        // The window is placed 5 px from the left and 193 px above the bottom of the editor's
        // subwindow, in global coordinates.
        QCOMPARE(watch->pos(), sub->mapToGlobal(QPoint(5, sub->height() - 193)));
        // Eleven rows are the header row plus ten variables. Names are editable and values are
        // read-only.
        QCOMPARE(watch->table().rowCount(), 11);
        QCOMPARE(watch->table().columnCount(), 3);
        QVERIFY(!watch->table().cell(1, 0).readOnly);
        QVERIFY(watch->table().cell(1, 1).readOnly);
        QVERIFY(watch->periodicButton()->isChecked());

        watch->table().setText(1, 0, "R1R");
        // An unknown command shows "<NAK>" in the status column and raises no message box.
        watch->table().setText(2, 0, "QZZ"); // no controller knows it
        // A row without a variable name has its stale value cleared.
        watch->table().setText(3, 1, "stale");
        QTRY_COMPARE(watch->table().text(1, 1), std::string("7"));
        QCOMPARE(watch->table().text(1, 2), std::string("<ACK>"));
        QTRY_COMPARE(watch->table().text(2, 2), std::string("<NAK>"));
        QCOMPARE(watch->table().text(3, 1), std::string());
        QVERIFY(m_messages.isEmpty());

        // Cancel hides the window and ends periodic reading; the editor keeps it.
        watch->reject();
        QVERIFY(!watch->isVisible());
        QVERIFY(m_app->link().SendCommand("R1S8", reply, true));
        // At 400 ms, several 100 ms intervals pass, yet the value stays 7, so reading stopped with
        // Cancel.
        QTest::qWait(400);
        QCOMPARE(watch->table().text(1, 1), std::string("7"));
        // Variables again brings back the same window object, and periodic reading resumes with
        // the new value 8.
        QVERIFY(frame().runCommand(cmd::Variables));
        QCOMPARE(EditorRunControl::of(editor)->variablesWindow(), watch.data());
        QTRY_COMPARE(watch->table().text(1, 1), std::string("8"));

        // A language switch reaches the open window too.
        QCOMPARE(watch->table().text(0, 1), std::string("Value:"));
        m_app->setLanguage(quendal::Language::German);
        QTRY_COMPARE(watch->table().text(0, 1), std::string("Wert:"));
        QVERIFY(watch->periodicButton()->text().startsWith("Zyklisch"));
        m_app->setLanguage(quendal::Language::English);
        QTRY_COMPARE(watch->table().text(0, 1), std::string("Value:"));

        QVERIFY(frame().runCommand(cmd::ProgramExit));
        // Closing the subwindow destroys the watch window with it, so the QPointer turns null.
        qobject_cast<QMdiSubWindow*>(sub)->close();
        QTRY_VERIFY(watch.isNull());
    }

    void closingTheRunningEditorStopsTheProgram() {
        withRun([](sim::ProgramRun& run) { run.lineTime = std::chrono::milliseconds(1000); });
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        QVERIFY(frame().runCommand(cmd::ProgramStart));
        QVERIFY(state().programRunning);
        // Closing stops the program at once: the running flag and frame are cleared and "QPE" is
        // the last record heard.
        qobject_cast<QMdiSubWindow*>(editor->parentWidget())->close();
        QVERIFY(!state().programRunning);
        QCOMPARE(state().runningFrame, nullptr);
        QVERIFY(lastHeard().find("QPE") != std::string::npos);
        // QTRY is needed because the subwindow disappears from the list only after the event loop
        // turns.
        QTRY_VERIFY(frame().mdiArea()->subWindowList().isEmpty());
    }

    // The single step pumps window messages while it waits for the controller;
    // a close requested meanwhile must not pull the editor from under it.
    void closingTheEditorDuringAStepKeepsItUntilTheStepEnds() {
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        QVERIFY(frame().runCommand(cmd::ProgramSingleStep));
        QTRY_VERIFY_WITH_TIMEOUT(state().programPaused, 5000);
        withRun([](sim::ProgramRun& run) { run.lineTime = std::chrono::milliseconds(800); });
        QPointer<ProgramEditorWidget> alive(editor);
        auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
        bool closeTried = false;
        // The close is requested 200 ms into an 800 ms step, from the event loop the step runs
        // while it waits.
        QTimer::singleShot(200, sub, [sub, &closeTried] {
            closeTried = true;
            sub->close();
        });
        // `runCommand` returns only when the step ends, by which time the timer has fired.
        QVERIFY(frame().runCommand(cmd::ProgramSingleStep));
        QVERIFY(closeTried);
        // Pending deferred deletes are flushed, so a deletion scheduled by the close would already
        // have happened; the editor must still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);
        QVERIFY(state().programRunning);
        QCOMPARE(withRun([](sim::ProgramRun& run) { return run.line(); }), 2);
        QVERIFY(EditorRunControl::of(editor)->run().stepIdle());

        // With the step done the editor closes and releases the controller.
        QVERIFY(sub->close());
        QVERIFY(!state().programRunning);
        QVERIFY(lastHeard().find("QPE") != std::string::npos);
        QTRY_VERIFY(alive.isNull());
    }

    void prqAlphaOffersNoProgramExecution() {
        ProgramEditorWidget* editor = openProgram();
        QVERIFY(editor);
        // With PRQ-alpha only Remove stays enabled, and the top menu at index 5 is disabled as
        // well.
        m_app->setControllerType(ControllerType::PrqAlpha);
        QCOMPARE(enabledRunCommands(), QString("Remove"));
        QVERIFY(!frame().menuBar()->actions().at(5)->isEnabled());
        QVERIFY(!frame().runCommand(cmd::ProgramStart));
        m_app->setControllerType(ControllerType::QraWra);
        QCOMPARE(enabledRunCommands(), QString("Start Step Remove"));
        QVERIFY(frame().menuBar()->actions().at(5)->isEnabled());
    }
};

QTEST_MAIN(RunControlGuiTest)
#include "run_control_gui_test.moc"

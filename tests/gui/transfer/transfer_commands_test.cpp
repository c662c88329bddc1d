// The Transmission commands of the main window against the simulated
// controller on a pseudo-terminal: dialogs answered in advance, editors
// read and opened for real.
#include "app/command_ids.h"
#include "app/document_windows.h"
#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "documents/parameter_editor_widget.h"
#include "documents/parameter_view.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "documents/register_editor_widget.h"
#include "documents/register_view.h"
#include "parameter_register_memory.h"
#include "program_memory.h"
#include "sim_bus.h"
#include "transfer/c_dlg_prog_name.h"
#include "transfer/c_dlg_rec_program.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quendal;
using quendal::gui::ParameterEditorWidget;
using quendal::gui::ProgramEditorWidget;
using quendal::gui::RegisterEditorWidget;

// Drives the main window's transfer commands end to end against a SimulatedController reached over
// its pseudo-terminal, with the application configured through a fresh INI file for each test.
// Message boxes, file dialogs, the program name dialog and the program list are answered by static
// responders, installed in init() or by the test itself, which record what was shown. The
// simulator's program and parameter/register memories are seeded or read back under the bus lock
// through withMemory. init() resets the recorded state, and cleanup() destroys the app, then the
// controller, then clears every responder. The metatype declaration lets ControllerType serve as a
// QTest data column.
Q_DECLARE_METATYPE(quendal::ControllerType)

class TransferCommandsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    std::vector<Answer> m_answers; // for questions, in order; Ok when none is left
    std::vector<QString> m_listCaptions;
    std::vector<QString> m_nameProposals; // the selected proposal of each name dialog
    QStringList m_nameDialogTexts;        // caption, label and limit of the last one
    // Created for each test by startApp and destroyed in cleanup after m_app.
    std::unique_ptr<SimulatedController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;

    // Every test uses this one path inside m_dir; init() deletes the file before each test.
    QString iniFile() const { return m_dir.filePath("settings.ini"); }

    // Writes the port, controller type and language into the INI file and starts the app from it.
    // QVERIFY2 and QVERIFY return only from this helper, so a failed start does not stop the
    // calling test on its own.
    void startApp(ControllerType type) {
        m_controller = std::make_unique<SimulatedController>(type);
        std::string error;
        QVERIFY2(m_controller->start(error), error.c_str());
        {
            QSettings settings(iniFile(), QSettings::IniFormat);
            settings.setValue("Settings/ActiveCom", QString::fromStdString(m_controller->pty()));
            settings.setValue("Settings/StrgType", static_cast<int>(type));
            settings.setValue("Settings/Language", 1);
        }
        m_app =
            std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(iniFile()));
        m_app->start({}, false);
        // The app must have opened the simulator's pseudo-terminal named in ActiveCom.
        QVERIFY(m_app->link().portOpen);
        // Drops any message shown during start-up, so tests compare only their own.
        m_messages.clear();
    }
    CMainFrame& frame() { return *m_app->mainFrame(); }

    // The simulator's memories, touched under the bus lock while its thread runs.
    template <class Memory, class F> auto withMemory(F f) {
        // The lock object lives until the function returns, so f runs entirely under the bus lock.
        // Lambdas that return by value, such as *m.find(name), copy the data out before the lock
        // is released.
        const auto lock = m_controller->bus().lock();
        // Only the bus's first controller, index 0, is used.
        return f(m_controller->bus().controller(0).state<Memory>());
    }
    void store(const std::string& name, std::vector<std::string> lines) {
        withMemory<sim::ProgramMemory>(
            [&](sim::ProgramMemory& m) { m.store(name, std::move(lines)); });
    }
    std::vector<std::string> programNames() {
        return withMemory<sim::ProgramMemory>([](sim::ProgramMemory& m) {
            std::vector<std::string> names;
            // Names come back in the memory's own order, which the deletion tests compare
            // directly.
            for (const auto& program : m.programs())
                names.push_back(program.name);
            return names;
        });
    }

    // Answers the program name dialog with `name` (or Cancel when empty).
    void answerProgramName(const QString& name) {
        // Records the proposal the dialog preselected, and its caption, label and length limit,
        // before answering. Returning false is the Cancel case used in
        // withoutAnEditorTheProgramComesFromAChosenFile.
        CDlgProgName::setResponder([this, name](CDlgProgName& dialog) {
            m_nameProposals.push_back(dialog.edit()->selectedText());
            m_nameDialogTexts = QStringList{dialog.windowTitle(), dialog.label()->text(),
                                            QString::number(dialog.edit()->maxLength())};
            if (name.isEmpty())
                return false;
            dialog.edit()->setText(name);
            return true;
        });
    }
    // An entry of the program list: the name, on QRA/WRA and PRQ-alpha padded
    // and followed by the size (the test's names have no blanks).
    static bool entryNames(const QString& entry, const QString& name) {
        // Example: the entry "DEMO      12" splits into "DEMO" and "12", and its first word
        // matches "DEMO". An empty entry gives an empty QString, which matches only an empty name.
        return entry.split(' ', Qt::SkipEmptyParts).value(0) == name;
    }
    // Answers the program list by selecting the entries of `names`.
    void answerList(const QStringList& names) {
        // Selects every row whose first word matches any of the names, then accepts the list.
        // Names that are not in the list are ignored, and the caption of each list shown is
        // recorded.
        CDlgRecProgram::setResponder([this, names](CDlgRecProgram& dialog) {
            m_listCaptions.push_back(dialog.windowTitle());
            for (int row = 0; row < dialog.list()->count(); ++row)
                for (const QString& name : names)
                    if (entryNames(dialog.list()->item(row)->text(), name))
                        dialog.list()->item(row)->setSelected(true);
            return true;
        });
    }

    QList<QMdiSubWindow*> windows() const {
        // Creation order puts the most recently opened window last, which newestEditor relies on.
        return m_app->mainFrame()->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    }
    template <class Editor> Editor* newestEditor() const {
        const auto list = windows();
        // Null when no window is open or when the newest window holds a different editor type.
        return list.isEmpty() ? nullptr : qobject_cast<Editor*>(list.back()->widget());
    }
    static std::vector<std::string> programLines(ProgramEditorWidget& editor) {
        std::vector<std::string> lines;
        // Rows are 1-based up to lastRow inclusive, so an empty line inside a program, such as the
        // third line of DEMO, is kept as an empty string.
        for (int row = 1; row <= editor.logic().lastRow(); ++row)
            lines.emplace_back(editor.table().text(row, CQuendalCommView::ProgramColumn));
        return lines;
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        // An empty path means the file could not be created. QFile closes when the function
        // returns, so the bytes are on disk before the caller opens the path.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        out.write(bytes);
        return path;
    }

private slots:
    // Runs before every test function and before every data row.
    void init() {
        QVERIFY(m_dir.isValid());
        // Removing the previous row's INI file keeps its keys out of the next startApp.
        QFile::remove(iniFile());
        m_messages.clear();
        m_answers.clear();
        m_listCaptions.clear();
        m_nameProposals.clear();
        // Every shown text is recorded. Ok-only boxes, and questions asked after m_answers runs
        // out, get Ok; other questions take the queued answers in order. Example: with m_answers =
        // {Ok, Yes}, the first question gets Ok and the second gets Yes.
        MessageBoxes::setResponder([this](const QString& text, Buttons buttons, MessageIcon) {
            m_messages << text;
            if (buttons == Buttons::Ok || m_answers.empty())
                return Answer::Ok;
            const Answer answer = m_answers.front();
            m_answers.erase(m_answers.begin());
            return answer;
        });
        // Unless a test installs its own responder, every file dialog returns an empty path.
        FileDialogs::setResponder([](const FileDialogs::Request&) { return QString(); });
    }

    void cleanup() {
        // The app is destroyed while the simulator and its pseudo-terminal still exist, and the
        // simulator goes after it.
        m_app.reset();
        m_controller.reset();
        // The static responders must be cleared because several of them capture the finished
        // test's locals by reference, such as requests or label.
        MessageBoxes::setResponder({});
        FileDialogs::setResponder({});
        CDlgProgName::setResponder({});
        CDlgRecProgram::setResponder({});
    }

    void activeProgramGoesOutAndComesBackInANewWindow_data() {
        QTest::addColumn<ControllerType>("type");
        QTest::addColumn<QString>("proposal"); // the title cut to the name length
        // The expected limit in the dialog is the proposal's length: 8 for QRA/WRA and VKL, 6 for
        // PRQ-alpha.
        QTest::newRow("QRA/WRA") << ControllerType::QraWra << "DEMOPROG";
        QTest::newRow("VKL") << ControllerType::Vkl << "DEMOPROG";
        QTest::newRow("PRQ-alpha") << ControllerType::PrqAlpha << "DEMOPR";
    }
    void activeProgramGoesOutAndComesBackInANewWindow() {
        QFETCH(ControllerType, type);
        QFETCH(QString, proposal);
        startApp(type);
        // The $2,1 line and the text after it are not expected among the received lines checked
        // further down.
        const QString file = writeFile("DEMOPROGRAM.apr", "VA 1000\r\nMA 2000\r\n\r\nWA 50\r\n"
                                                          "$2,1\r\nthe move\r\n");
        QVERIFY(m_app->openDocument(file));
        answerProgramName("DEMO");
        // DEMOPROGRAM.apr is the active editor, so no file dialog is needed, and the typed name
        // DEMO becomes the stored name.
        QVERIFY(frame().runCommand(cmd::SendProgram));
        // The window title without its extension, cut to 8 characters by the edit field.
        QCOMPARE(m_nameProposals, std::vector<QString>{proposal});
        QCOMPARE(m_nameDialogTexts, (QStringList{"Program name?", "Program name on controller: ",
                                                 QString::number(proposal.size())}));
        QCOMPARE(m_messages, QStringList{"All programs transmitted"});
        // The simulator holds exactly one program, stored under the typed name rather than the
        // proposal.
        QCOMPARE(programNames(), std::vector<std::string>{"DEMO"});
        QVERIFY(!m_app->state().transferRunning);

        m_messages.clear();
        answerList({"DEMO"});
        // The list responder selects DEMO, and receiving opens a second window beside the one
        // loaded from the file.
        QVERIFY(frame().runCommand(cmd::ReceiveProgram));
        QCOMPARE(m_listCaptions, std::vector<QString>{"Receive programs"});
        QCOMPARE(windows().size(), 2);
        ProgramEditorWidget* received = newestEditor<ProgramEditorWidget>();
        QVERIFY(received);
        QCOMPARE(received->document().title(), std::string("DEMO"));
        // A received program counts as unsaved.
        QVERIFY(received->isWindowModified());
        QCOMPARE(programLines(*received),
                 (std::vector<std::string>{"VA 1000", "MA 2000", "", "WA 50"}));
        QVERIFY(!m_app->state().programReceived);
        QCOMPARE(m_messages, QStringList{"All programs received"});

        // The received window is now the active editor: its title names the program.
        m_nameProposals.clear();
        m_answers = {Answer::Yes}; // overwrite
        answerProgramName("DEMO");
        // The queued Yes is used up by the question that comes because DEMO already exists on the
        // controller.
        QVERIFY(frame().runCommand(cmd::SendProgram));
        QCOMPARE(m_nameProposals, std::vector<QString>{"DEMO"});
    }

    void withoutAnEditorTheProgramComesFromAChosenFile() {
        startApp(ControllerType::QraWra);
        // With no document open, SendProgram asks for a file. Only FX1000 is expected on the
        // controller, and nothing from $1,1 on.
        const QString file = writeFile("FROMFILE.apr", "FX1000\r\n$1,1\r\nnot sent\r\n");
        std::vector<FileDialogs::Request> requests;
        FileDialogs::setResponder([&](const FileDialogs::Request& request) {
            requests.push_back(request);
            return file;
        });
        answerProgramName("FILE");
        QVERIFY(frame().runCommand(cmd::SendProgram));
        // Exactly one file dialog is shown, and it is set up for .apr program files.
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].filter, QString("Programm Dateien (*.apr);;Alle Dateien (*.*)"));
        QCOMPARE(requests[0].defaultSuffix, QString("apr"));
        // The proposal is the file name without its extension.
        QCOMPARE(m_nameProposals, std::vector<QString>{"FROMFILE"});
        const auto stored =
            withMemory<sim::ProgramMemory>([](sim::ProgramMemory& m) { return *m.find("FILE"); });
        QCOMPARE(stored.size(), std::size_t(1));
        // Compared after trimming, so only the command text counts and not any blanks around it.
        QCOMPARE(QString::fromStdString(stored[0]).trimmed(), QString("FX1000"));

        // Cancelling the name dialog sends nothing and frees the link.
        answerProgramName(QString());
        QVERIFY(frame().runCommand(cmd::SendProgram));
        QCOMPARE(programNames().size(), std::size_t(1));
        QVERIFY(!m_app->state().transferRunning);
    }

    void receivingTwoProgramsOpensTwoWindowsAndSaysSoOnce() {
        startApp(ControllerType::QraWra);
        // OTHER is stored between the two chosen programs, so it must be skipped while both of its
        // neighbours are received.
        store("FIRST", {"VA 1", "VA 2"});
        store("OTHER", {"X"});
        store("SECOND", {"MA 3"});
        answerList({"FIRST", "SECOND"});
        QVERIFY(frame().runCommand(cmd::ReceiveProgram));
        // One window opens for each selected program, in the order received, and a single summary
        // message follows both.
        QCOMPARE(windows().size(), 2);
        auto* first = qobject_cast<ProgramEditorWidget*>(windows()[0]->widget());
        auto* second = qobject_cast<ProgramEditorWidget*>(windows()[1]->widget());
        QVERIFY(first && second);
        QCOMPARE(first->document().title(), std::string("FIRST"));
        QCOMPARE(programLines(*first), (std::vector<std::string>{"VA 1", "VA 2"}));
        QCOMPARE(second->document().title(), std::string("SECOND"));
        QCOMPARE(programLines(*second), std::vector<std::string>{"MA 3"});
        QCOMPARE(m_messages, QStringList{"All programs received"});
    }

    void theProgramListShowsItsControls() {
        startApp(ControllerType::QraWra);
        store("ALPHA", {"X"});
        QString label;
        bool looksRight = false;
        // The responder only inspects the dialog and returns false, so the list is cancelled and
        // nothing is transferred.
        CDlgRecProgram::setResponder([&](CDlgRecProgram& dialog) {
            label = dialog.label()->text();
            const QListWidget* list = dialog.list();
            // Expects the list visible with multiple selection in a 12-point fixed-pitch font, the
            // status line hidden, and the one stored program shown as one entry.
            looksRight = list->isVisibleTo(&dialog) &&
                         list->selectionMode() == QAbstractItemView::MultiSelection &&
                         QFontInfo(list->font()).fixedPitch() && list->font().pointSize() == 12 &&
                         !dialog.statusLine()->isVisibleTo(&dialog) && list->count() == 1;
            return false;
        });
        QVERIFY(frame().runCommand(cmd::ReceiveProgram));
        QCOMPARE(label, QString("Programs on the controller:"));
        QVERIFY(looksRight);
        // After the cancel there is no window and no message, and no transfer is left marked as
        // running.
        QCOMPARE(windows().size(), 0);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!m_app->state().transferRunning);
    }

    void deletingOneProgramKeepsTheOthers_data() {
        // QRA/WRA deletes by name, VKL deletes all and sends the others back.
        QTest::addColumn<ControllerType>("type");
        QTest::newRow("QRA/WRA") << ControllerType::QraWra;
        QTest::newRow("VKL") << ControllerType::Vkl;
    }
    void deletingOneProgramKeepsTheOthers() {
        QFETCH(ControllerType, type);
        startApp(type);
        store("ONE", {"VA 1"});
        store("TWO", {"VA 2"});
        store("THREE", {"VA 3", "VA 33"});
        answerList({"TWO"});
        m_answers = {Answer::Ok}; // the warning
        QVERIFY(frame().runCommand(cmd::DeleteProgram));
        QCOMPARE(m_listCaptions, std::vector<QString>{"Delete programs"});
        // Only TWO is gone, and the survivors keep their order.
        QCOMPARE(programNames(), (std::vector<std::string>{"ONE", "THREE"}));
        const auto three =
            withMemory<sim::ProgramMemory>([](sim::ProgramMemory& m) { return *m.find("THREE"); });
        // THREE still has both of its lines; on VKL this means the program was sent back in full.
        QCOMPARE(three.size(), std::size_t(2));
        // The warning comes first and the completion message last; anything shown between them is
        // not checked.
        QVERIFY(m_messages.size() >= 2);
        QVERIFY(m_messages.front().startsWith("Warning ! Selected programs are deleted!"));
        QCOMPARE(m_messages.back(), QString("Selected programs deleted"));
        QVERIFY(!m_app->state().transferRunning);
        QVERIFY(!m_app->state().resendPending);
    }

    void programsThatCannotBeResentAreSavedToAChosenFolder() {
        startApp(ControllerType::Vkl);
        store("ONE", {"VA 1"});
        store("TWO", {"VA 2"});
        store("THREE", {"VA 3", "", "VA 33"});
        // Room for one program only once the memory was cleared: THREE does not fit back.
        withMemory<sim::ProgramMemory>([](sim::ProgramMemory& m) { m.capacity = 1; });
        const QString folder = m_dir.filePath("rescued");
        QVERIFY(QDir().mkpath(folder));
        std::vector<FileDialogs::Request> requests;
        // Returning the folder answers the folder dialog that follows the Yes to the save
        // question.
        FileDialogs::setResponder([&](const FileDialogs::Request& request) {
            requests.push_back(request);
            return folder;
        });
        answerList({"TWO"});
        m_answers = {Answer::Ok, Answer::Yes}; // the warning, then: save them?
        QVERIFY(frame().runCommand(cmd::DeleteProgram));
        // Once the memory is cleared only ONE fits back. TWO was deleted on request, and THREE
        // ends up in the folder.
        QCOMPARE(programNames(), std::vector<std::string>{"ONE"});
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].kind, FileDialogs::Kind::ExistingFolder);
        QFile saved(folder + "/THREE.apr");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved file uses CRLF line ends and keeps the empty middle line.
        QCOMPARE(saved.readAll(), QByteArray("VA 3\r\n\r\nVA 33\r\n"));
        QVERIFY(m_messages.contains("Programs saved in " + folder));
        QVERIFY(!m_app->state().transferRunning);
        QVERIFY(!m_app->state().resendPending);
    }

    void autorunShowsTheCurrentProgramAndSetsTheChosenOne() {
        startApp(ControllerType::QraWra);
        store("FIRST", {"X"});
        store("SECOND", {"Y"});
        // FIRST is marked as autorun before the dialog opens, so the status line has a program to
        // name.
        withMemory<sim::ProgramMemory>([](sim::ProgramMemory& m) { m.autorun = "FIRST"; });
        QString status;
        bool single = false;
        CDlgRecProgram::setResponder([&](CDlgRecProgram& dialog) {
            // The status line is read only when it is visible; "<hidden>" makes the comparison
            // below fail with a readable value.
            status = dialog.statusLine()->isVisibleTo(&dialog) ? dialog.statusLine()->text()
                                                               : QString("<hidden>");
            single = dialog.list()->selectionMode() == QAbstractItemView::SingleSelection &&
                     dialog.list()->isVisibleTo(&dialog);
            // The choice is made through the current row, not by selecting rows as answerList
            // does.
            for (int row = 0; row < dialog.list()->count(); ++row)
                if (entryNames(dialog.list()->item(row)->text(), "SECOND"))
                    dialog.list()->setCurrentRow(row);
            return true;
        });
        QVERIFY(frame().runCommand(cmd::AutorunProgram));
        QCOMPARE(status, QString("Aktual autorun program: FIRST"));
        QVERIFY(single);
        // The memory's autorun moves from FIRST to SECOND, and no message box is shown.
        QCOMPARE(withMemory<sim::ProgramMemory>([](sim::ProgramMemory& m) { return m.autorun; }),
                 std::string("SECOND"));
        QVERIFY(m_messages.isEmpty());
    }

    void parameterSetComesInAndGoesBack() {
        startApp(ControllerType::QraWra);
        // With no parameter editor open, receiving creates one as the newest window.
        QVERIFY(frame().runCommand(cmd::ReceiveParameter));
        QCOMPARE(m_messages, QStringList{"All parameters received"});
        auto* editor = newestEditor<ParameterEditorWidget>();
        QVERIFY(editor);
        const int perAxis = editor->logic().parametersPerAxis();
        // Rows run axis after axis, 45 to an axis, so row perAxis + 3 = 48 is parameter 3 of axis
        // 2, which is compared with the simulator's parameter(2, 3).
        QCOMPARE(perAxis, 45);
        const int axes = withMemory<sim::ParameterRegisterMemory>(
            [](sim::ParameterRegisterMemory& m) { return m.axisCount(); });
        QCOMPARE(editor->logic().rowCount(), axes * perAxis);
        const std::string simValue = withMemory<sim::ParameterRegisterMemory>(
            [](sim::ParameterRegisterMemory& m) { return m.parameter(2, 3); });
        QCOMPARE(editor->logic().value(perAxis + 3), simValue);
        QVERIFY(!m_app->state().parametersReceived);

        m_messages.clear();
        // Changing only this value and sending the set back must land exactly in parameter(2, 3).
        editor->logic().setValue(perAxis + 3, "4321");
        QVERIFY(frame().runCommand(cmd::SendParameter));
        QCOMPARE(m_messages, QStringList{"All parameters transmitted"});
        QCOMPARE(withMemory<sim::ParameterRegisterMemory>(
                     [](sim::ParameterRegisterMemory& m) { return m.parameter(2, 3); }),
                 std::string("4321"));
    }

    void registerSetComesInGoesBackAndIsDeleted() {
        startApp(ControllerType::Vkl);
        withMemory<sim::ParameterRegisterMemory>([](sim::ParameterRegisterMemory& m) {
            // Configures the memory only if the simulator has not done so yet. The two commands
            // then set register 1 to 11 and register 1000 to -5, as the checks after receiving
            // show.
            if (!m.configured())
                m.configure(ControllerType::Vkl, sim::ParameterRegisterMemory::kDefaultAxes);
            m.handle("R1S11");
            m.handle("R1000S-5");
        });
        QVERIFY(frame().runCommand(cmd::ReceiveRegister));
        QCOMPARE(m_messages, QStringList{"All registers received"});
        auto* editor = newestEditor<RegisterEditorWidget>();
        QVERIFY(editor);
        // All 1000 registers come in, with the first and last rows holding the values set above.
        QCOMPARE(editor->logic().rowCount(), 1000);
        QCOMPARE(editor->logic().value(1), std::string("11"));
        QCOMPARE(editor->logic().value(1000), std::string("-5"));
        QVERIFY(!m_app->state().registersReceived);

        m_messages.clear();
        editor->logic().setValue(7, "77");
        QVERIFY(frame().runCommand(cmd::SendRegister));
        QCOMPARE(m_messages, QStringList{"All registers transmitted"});
        QCOMPARE(withMemory<sim::ParameterRegisterMemory>(
                     [](sim::ParameterRegisterMemory& m) { return m.registerValue(7); }),
                 std::string("77"));

        m_messages.clear();
        // No to the delete question leaves register 7 at 77; Yes then resets it to 0.
        m_answers = {Answer::No};
        QVERIFY(frame().runCommand(cmd::DeleteRegister));
        QCOMPARE(withMemory<sim::ParameterRegisterMemory>(
                     [](sim::ParameterRegisterMemory& m) { return m.registerValue(7); }),
                 std::string("77"));
        m_answers = {Answer::Yes};
        QVERIFY(frame().runCommand(cmd::DeleteRegister));
        QCOMPARE(m_messages.back(), QString("All registers deleted!"));
        QCOMPARE(withMemory<sim::ParameterRegisterMemory>(
                     [](sim::ParameterRegisterMemory& m) { return m.registerValue(7); }),
                 std::string("0"));
    }

    void transfersWithThePortClosedSayInterfaceIsNotOpen_data() {
        QTest::addColumn<int>("command");
        // Each row names a command that needs the link; it is run after the port has been closed.
        QTest::newRow("send program") << cmd::SendProgram;
        QTest::newRow("receive parameters") << cmd::ReceiveParameter;
        QTest::newRow("receive registers") << cmd::ReceiveRegister;
    }
    void transfersWithThePortClosedSayInterfaceIsNotOpen() {
        QFETCH(int, command);
        startApp(ControllerType::QraWra);
        // TogglePort on the open port closes it.
        QVERIFY(m_app->link().TogglePort(m_app->link().portName, m_app->link().portParams));
        QVERIFY(!m_app->link().portOpen);
        // The bus log size before the command; if it is unchanged afterwards, no command reached
        // the controller.
        const std::size_t heard = m_controller->bus().log().records().size();
        // The action stays enabled with the port closed, so the refusal must come from running the
        // command and not from a disabled action.
        QVERIFY(frame().action(command)->isEnabled());
        QVERIFY(frame().runCommand(command));
        QCOMPARE(m_messages, QStringList{"Interface is not open"});
        QCOMPARE(windows().size(), 0);
        QVERIFY(!m_app->state().transferRunning);
        QCOMPARE(m_controller->bus().log().records().size(), heard);
    }

    void dialogsShownForRealCloseWithTheirButtons() {
        // No app is needed: both dialogs are built directly and run modally. The proposal is cut
        // to the length limit of 8.
        CDlgProgName name("LONGPROGRAMNAME", 8);
        QCOMPARE(name.edit()->text(), QString("LONGPROG"));
        // The single-shot fires once run() has entered its event loop, so the typing and the click
        // happen while the dialog is shown.
        QTimer::singleShot(0, &name, [&name] {
            QTest::keyClicks(name.edit(), "NEW");
            name.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(name.run());
        QCOMPARE(name.name(), std::string("NEW")); // typing replaced the selected proposal

        ListRequest request;
        request.items = {"A", "B", "C"};
        CDlgRecProgram list(request);
        QTimer::singleShot(0, &list, [&list] {
            list.list()->item(2)->setSelected(true);
            list.list()->item(0)->setSelected(true);
            list.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(list.run());
        // Rows come back in ascending order, although row 2 was selected before row 0.
        QCOMPARE(list.selectedRows(), (std::vector<int>{0, 2}));
        QTimer::singleShot(0, &list, [&list] {
            list.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        // Cancel makes run() return false.
        QVERIFY(!list.run());
    }

    void transferCommandsWaitWhileATransferRuns() {
        startApp(ControllerType::QraWra);
        // The flag is set directly, with no real transfer, and the command states are refreshed
        // from it.
        m_app->state().transferRunning = true;
        frame().updateCommandStates();
        for (int id : {cmd::SendProgram, cmd::ReceiveProgram, cmd::DeleteProgram,
                       cmd::AutorunProgram, cmd::SendParameter, cmd::ReceiveParameter,
                       cmd::SendRegister, cmd::ReceiveRegister, cmd::DeleteRegister})
            QVERIFY2(!frame().runCommand(id), qPrintable(QString::number(id)));
        // The flag is cleared again before cleanup destroys the app.
        m_app->state().transferRunning = false;
    }
};

// Creates the QApplication these widget tests need and runs every private slot of the class.
QTEST_MAIN(TransferCommandsTest)
#include "transfer_commands_test.moc"

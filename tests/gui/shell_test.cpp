/*
 * GUI tests for the application shell: each test builds a CQuendalCommApp and its main frame over
 * a temporary INI file and talks to a simulated controller through the pseudo terminal it opens.
 * init and cleanup rebuild that world for every test slot. Each test drives the shell through menu
 * commands and actions, then checks status-pane texts, action states, what was written to the INI
 * file and the raw frames the simulator logged. Message boxes go to a recording responder instead
 * of blocking. Modal dialogs are answered by timers queued before the command that opens them.
 */
#include "app/command_ids.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "documents/program_editor_actions.h"
#include "documents/program_editor_widget.h"
#include "grid/grid_view.h"
#include "link/command_frame.h"
#include "link/dlg_interface.h"
#include "link/interface_sheet.h"
#include "link/interface_sheet_page.h"
#include "live/direkt_betrieb.h"
#include "live/sub_combo_box.h"
#include "sim_bus.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

using namespace quendal;

namespace {

// A page of another transport, standing in for the Ethernet pages.
class OtherTransportPage : public InterfaceSheetPage {
public:
    using InterfaceSheetPage::InterfaceSheetPage;
    // The title and mode are what the sheet uses to tell this page apart; it stands in for a
    // transport other than serial.
    QString title() const override { return "Eth-ComSrv"; }
    ConnectionMode mode() const override { return ConnectionMode::ComServer; }
    // Only records that apply ran, so a test can show that rejecting the sheet never applied this
    // page.
    void apply() override { applied = true; }
    bool applied = false;
};

} // namespace

// QtTest runs init before and cleanup after every private slot, so each test gets a fresh
// simulator, settings file, responder and app.
class ShellTest : public QObject {
    Q_OBJECT

private:
    // Holds settings.ini and the files some tests create; init deletes the INI so no test sees
    // another's settings.
    QTemporaryDir m_dir;
    // Texts of every message box shown, in order; tests count them to prove a path showed exactly
    // one box or none.
    QStringList m_messages;
    // Started in init. cleanup destroys m_app before this one.
    std::unique_ptr<SimulatedController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;

    // The frames the simulator received, newest last.
    std::vector<std::string> heard() const {
        // Collects the raw field of each record in the bus log. A test that clears the log first
        // can index the result from the first frame sent after the clear.
        std::vector<std::string> frames;
        for (const auto& record : m_controller->bus().log().records())
            frames.push_back(record.raw);
        return frames;
    }
    // Builds the frame the link is expected to send to a QRA/WRA controller; an empty address
    // gives the frame without an address, as sent when no address is selected.
    static std::string qraFrame(const std::string& command, const std::string& address = "0") {
        return BuildFrame(command, ControllerType::QraWra, address, false);
    }
    // Changes the simulated controller's address while holding the bus lock, the same way every
    // direct change to simulator state is made in these tests.
    void moveController(char address) {
        const auto lock = m_controller->bus().lock();
        m_controller->bus().controller(0).address = address;
    }
    // init stores this path as the active port, so a plain startApp opens the port the simulator
    // listens on.
    QString ptyPath() const { return QString::fromStdString(m_controller->pty()); }

    QString iniFile() const { return m_dir.filePath("settings.ini"); }

    // Each call uses its own QSettings object, whose destructor writes the value to the file, so
    // values written before startApp reach the app's own store.
    void writeSetting(const QString& key, const QVariant& value) {
        QSettings settings(iniFile(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    // A fresh QSettings reads what the file holds at this moment, which is how the tests see what
    // the app stored.
    QVariant readSetting(const QString& key) const {
        return QSettings(iniFile(), QSettings::IniFormat).value(key);
    }

    // The app and these helpers share one INI file, so settings written beforehand configure the
    // startup and anything the app saves can be read back.
    CQuendalCommApp& startApp() {
        m_app =
            std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(iniFile()));
        m_app->start({}, false);
        return *m_app;
    }
    CMainFrame& frame() { return *m_app->mainFrame(); }
    QString pane(StatusPane p) { return frame().paneText(p); }
    // Destroying the app lets a test start a second one that reads what the first one saved.
    void stopApp() { m_app.reset(); }

    // Answers the next modal dialog of type T from the event loop.
    template <typename T, typename F> void whenDialogShows(F act) {
        // The modal dialog's own event loop blocks the command that opens it, so this must be
        // queued before that command. After 50 ms it looks for a visible top-level T and acts on
        // it once. If none is visible yet, nothing happens.
        QTimer::singleShot(50, this, [act] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<T*>(top); dialog && dialog->isVisible()) {
                    act(dialog);
                    return;
                }
        });
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        // Only init's own writes and the test's writes are in the file afterwards.
        QFile::remove(iniFile());
        m_messages.clear();
        // Every box is answered Ok and its text recorded, so no dialog waits for a user.
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return Answer::Ok;
        });
        m_controller = std::make_unique<SimulatedController>(ControllerType::QraWra);
        std::string error;
        // The error text from a failed start becomes the failure message.
        QVERIFY2(m_controller->start(error), error.c_str());
        writeSetting("Settings/ActiveCom", ptyPath());
        // StrgType 0 starts the app as QRA/WRA, as the startup test checks on its pane.
        writeSetting("Settings/StrgType", 0);
    }

    void cleanup() {
        // The app goes first, while the simulator and its port still exist; the responder is then
        // cleared.
        stopApp();
        m_controller.reset();
        MessageBoxes::setResponder({});
    }

    void startupReadsSettingsAndOpensThePort() {
        writeSetting("Settings/ComParameter", "57600, n, 8, 1");
        writeSetting("Settings/WithChkSum", 1);
        writeSetting("Settings/Interval", 300);
        startApp();
        const QString port = ptyPath();
        // The connection pane is the port, "<Open>", the parameters, and " + CS" because
        // WithChkSum is 1.
        QCOMPARE(pane(StatusPane::Connection), port + " <Open> 57600, n, 8, 1 + CS");
        QCOMPARE(pane(StatusPane::ControllerType), QString("QRA/WRA"));
        QVERIFY(m_app->link().portOpen);
        QCOMPARE(m_app->link().intervalMs, 300);
        // With no stored address, prefix "0" is used and the matching address action is checked.
        QCOMPARE(m_app->link().addressPrefix, std::string("0"));
        QVERIFY(frame().action(cmd::Address0)->isChecked());
        QVERIFY(frame().action(cmd::TypeQraWra)->isChecked());
        QVERIFY(m_messages.isEmpty());
        QVERIFY(frame().isVisible());
        // The run bar starts hidden.
        QVERIFY(!frame().runBar()->isVisible());
    }

    // The port parameters written by hand, without quotes, as the file shows them.
    void portParametersEditedByHandAreRead() {
        {
            // init's writes leave [Settings] as the only group, so this appended line falls under
            // it and is read as Settings/ComParameter.
            QFile file(iniFile());
            QVERIFY(file.open(QIODevice::Append));
            file.write("ComParameter=57600, e, 7, 2\n");
        }
        startApp();
        // No " + CS" here, because no checksum setting is stored.
        QCOMPARE(pane(StatusPane::Connection), ptyPath() + " <Open> 57600, e, 7, 2");
        QVERIFY(m_messages.isEmpty());
    }

    void simulatedSessionLeavesSavedPortAndTypeAlone() {
        writeSetting("Settings/ActiveCom", "/dev/ttyUSB-saved");
        writeSetting("Settings/StrgType", 1);
        m_app =
            std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(iniFile()));
        // The session port and type must be given before start. They are used for this run but are
        // not saved, so the stored port and type below stay as written.
        m_app->setSessionPort(ptyPath(), "115200, n, 8, 1");
        m_app->setSessionControllerType(ControllerType::QraWra);
        m_app->start({}, false);
        QVERIFY(m_app->link().portOpen);
        QCOMPARE(pane(StatusPane::ControllerType), QString("QRA/WRA"));
        std::string reply;
        // The version text coming back proves the link really talks to the simulator on the
        // session port.
        QVERIFY(m_app->link().SendCommand("IVR", reply, true));
        QCOMPARE(reply, m_controller->bus().controller(0).versionText);
        QCOMPARE(readSetting("Settings/ActiveCom").toString(), QString("/dev/ttyUSB-saved"));
        QCOMPARE(readSetting("Settings/StrgType").toInt(), 1);
    }

    void startupWithMissingPortShowsWindowAndSaysWhy() {
        writeSetting("Settings/ActiveCom", "/dev/ttyUSB-gone");
        startApp();
        QVERIFY(frame().isVisible());
        // The window still opens; with no stored parameters, the pane shows the default 115200, n,
        // 8, 1 with the closed marker.
        QCOMPARE(pane(StatusPane::Connection),
                 QString("/dev/ttyUSB-gone <!CLOSED!> 115200, n, 8, 1"));
        // Exactly one box, naming the port that failed to open.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains("/dev/ttyUSB-gone"));
    }

    void typeSwitchUpdatesPaneChecksAndDisabledCommands() {
        writeSetting("Settings/WithChkSum", 1);
        startApp();
        QVERIFY(frame().action(cmd::SearchController)->isEnabled());
        QVERIFY(frame().runCommand(cmd::TypePrqAlpha));
        QCOMPARE(pane(StatusPane::ControllerType), QString("PRQ-Alpha"));
        // PRQ-Alpha drops the " + CS" suffix even though WithChkSum is stored as 1.
        QVERIFY(!pane(StatusPane::Connection).contains("+ CS"));
        QVERIFY(frame().action(cmd::TypePrqAlpha)->isChecked());
        QVERIFY(!frame().action(cmd::TypeQraWra)->isChecked());
        for (int id :
             {cmd::SearchController, cmd::Reset, cmd::CurrentSettings, cmd::FirmwareUpdate})
            QVERIFY2(!frame().action(id)->isEnabled(), qPrintable(QString::number(id)));
        // Switching type also saves it: PRQ-Alpha is stored as 2, and its parameter count is 17,
        // where QRA/WRA has 45.
        QCOMPARE(readSetting("Settings/StrgType").toInt(), 2);
        QCOMPARE(m_app->state().parameterCount, 17);
        frame().runCommand(cmd::TypeVkl);
        // The VKL name is shown padded with four leading spaces.
        QCOMPARE(pane(StatusPane::ControllerType), QString("    VKL"));
        QVERIFY(frame().action(cmd::SearchController)->isEnabled());
    }

    void commandsWithoutTheirFeatureAreDisabled() {
        startApp();
        QVERIFY(!frame().action(cmd::CardFirst)->isEnabled());
        // A disabled command also refuses to run: runCommand returns false.
        QVERIFY(!frame().runCommand(cmd::CardFirst));
        QVERIFY(frame().action(cmd::DirectMode)->isEnabled());
    }

    void clickingTheSelectedAddressSendsWithoutAddress() {
        startApp();
        // Triggering the already selected address unchecks it and clears the prefix, so frames go
        // out without an address.
        frame().action(cmd::Address0)->trigger();
        QCOMPARE(m_app->link().addressPrefix, std::string());
        QVERIFY(!frame().action(cmd::Address0)->isChecked());
        std::string reply;
        QVERIFY(m_app->link().SendCommand("IVR", reply, false)); // a lone controller answers it
        QCOMPARE(heard().back(), qraFrame("IVR", ""));
        // Address actions have consecutive ids, so Address0 + 3 selects address 3 and sets the
        // changed flag.
        frame().action(cmd::Address0 + 3)->trigger();
        QCOMPARE(m_app->link().addressPrefix, std::string("3"));
        QVERIFY(frame().action(cmd::Address0 + 3)->isChecked());
        QVERIFY(m_app->state().addressChanged);
    }

    void sheetOkWritesSettingsAndSendsChecksumMode() {
        startApp();
        // Clearing the log first makes frames[0] the first frame the sheet sends when it opens.
        m_controller->bus().log().clear();
        whenDialogShows<InterfaceSheet>([](InterfaceSheet* sheet) {
            auto* page = static_cast<CDlgInterface*>(sheet->page(0));
            page->baudBox()->setCurrentText("38400");
            // The interval minimum at 38400 baud is read before the rate goes back to 115200; the
            // test accepts the sheet only if it was 350.
            const int slowMinimum = page->intervalSpin()->minimum();
            page->baudBox()->setCurrentText("115200");
            page->checksumBox()->setCurrentIndex(1);
            // The value saved below is 50, so 20 is raised to the 115200 minimum of 50.
            page->intervalSpin()->setValue(20); // below the 115200 minimum: clamps
            // Any mismatch rejects the sheet, which then shows up as failed comparisons of the
            // saved settings.
            if (slowMinimum == 350 && page->interfaceRateLabel(1)->text() == "115200")
                sheet->accept();
            else
                sheet->reject();
        });
        // runCommand returns only after the modal sheet has been accepted or rejected by the
        // timer.
        frame().runCommand(cmd::InterfaceParameters);
        QCOMPARE(readSetting("Settings/ComParameter").toString(), QString("115200, n, 8, 1"));
        QCOMPARE(readSetting("Settings/ActiveCom").toString(), ptyPath());
        QCOMPARE(readSetting("Settings/WithChkSum").toInt(), 1);
        QCOMPARE(readSetting("Settings/Interval").toInt(), 50);
        QCOMPARE(readSetting("Settings/IsEthernet").toInt(), 0);
        const auto frames = heard();
        // Opening the sheet reads ITR, IC1R and IC2R in that order; after OK, the last frame is
        // ITS1, which turns checksum mode on in the simulator as well as on the link.
        QCOMPARE(frames[0], qraFrame("ITR"));
        QCOMPARE(frames[1], qraFrame("IC1R"));
        QCOMPARE(frames[2], qraFrame("IC2R"));
        QCOMPARE(frames.back(), qraFrame("ITS1"));
        QVERIFY(m_controller->bus().controller(0).checksumMode);
        QVERIFY(m_app->link().checksumOn);
        QCOMPARE(m_app->link().timeoutMs, 5000);
        QVERIFY(pane(StatusPane::Connection).endsWith("115200, n, 8, 1 + CS"));
    }

    void settingTheControllerRateCarriesThePortAlong() {
        startApp();
        whenDialogShows<InterfaceSheet>([](InterfaceSheet* sheet) {
            auto* page = static_cast<CDlgInterface*>(sheet->page(0));
            // The advanced button shows the per-interface rate controls. Setting rate 1 to 57600
            // changes the controller's baud, and the port's baud box is expected to follow.
            page->advancedButton()->click();
            page->newRateBox(1)->setCurrentText("57600");
            page->setRateButton(1)->click();
            if (page->interfaceRateLabel(1)->text() == "57600" &&
                page->baudBox()->currentText() == "57600")
                sheet->accept();
            else
                sheet->reject();
        });
        frame().runCommand(cmd::InterfaceParameters);
        QCOMPARE(m_controller->bus().baud(), 57600);
        QCOMPARE(readSetting("Settings/ComParameter").toString(), QString("57600, n, 8, 1"));
        std::string reply;
        // The reply coming back proves the port was reopened at the controller's new rate.
        QVERIFY(m_app->link().SendCommand("IVR", reply, false)); // heard at the new rate
    }

    void sheetCancelAfterAnotherPageKeepsMode() {
        startApp();
        ControllerLink& link = m_app->link();
        InterfaceSheet sheet(link, &frame());
        // The sheet is built by hand with the serial page at index 0 and the other transport at
        // index 1.
        sheet.addPage(new CDlgInterface(link, m_app->linkSettings(), m_app->state(), &sheet));
        auto* other = new OtherTransportPage(&sheet);
        sheet.addPage(other);
        // The link starts in serial mode, so the sheet opens on page 0.
        sheet.showPageOfCurrentMode();
        QCOMPARE(sheet.tabs()->currentIndex(), 0);
        // Switching tabs changes the link mode at once. Rejecting puts Serial back, applies
        // neither page and writes no IsEthernet key.
        sheet.tabs()->setCurrentIndex(1);
        QCOMPARE(link.mode, ConnectionMode::ComServer);
        sheet.reject();
        QCOMPARE(link.mode, ConnectionMode::Serial);
        QVERIFY(!other->applied);
        QVERIFY(!QSettings(iniFile(), QSettings::IniFormat).contains("Settings/IsEthernet"));
    }

    void liveWindowNeedsTheLinkAndExistsOnce() {
        writeSetting("Settings/ActiveCom", "/dev/ttyUSB-gone");
        startApp();
        m_messages.clear();
        frame().runCommand(cmd::DirectMode);
        // With the port closed, Direct mode shows exactly this one message and opens no window.
        QCOMPARE(m_messages, QStringList{"Schnittstelle nicht geöffnet!"});
        QVERIFY(frame().mdiArea()->subWindowList().isEmpty());

        QVERIFY(m_app->link().TogglePort(m_controller->pty(), "115200, n, 8, 1"));
        // Run twice after opening the port: the second run reuses the window, so there is still
        // only one.
        frame().runCommand(cmd::DirectMode);
        frame().runCommand(cmd::DirectMode);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        QCOMPARE(frame().mdiArea()->subWindowList()[0]->windowTitle(), QString("Direktbetrieb"));
    }

    void directModeSendsWhatWasTypedAndLogsTheReply() {
        startApp();
        const QString version =
            QString::fromStdString(m_controller->bus().controller(0).versionText);
        frame().runCommand(cmd::DirectMode);
        auto* view = qobject_cast<CDirektBetrieb*>(frame().mdiArea()->subWindowList()[0]->widget());
        QVERIFY(view);
        // Typed in lower case but sent as IVR; the reply is logged as "<ACK>" followed by the
        // version text, and the typed text becomes history item 0.
        view->entry()->setEditText("ivr");
        QTest::keyClick(view->entry()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(view->log()->toPlainText(), "<ACK> " + version + "\n");
        QCOMPARE(view->entry()->itemText(0), QString("ivr"));
        QCOMPARE(view->entry()->currentText(), QString("ivr"));
        QCOMPARE(heard().back(), qraFrame("IVR"));
        // With the as-typed option on, "ivr" goes out unchanged, the simulator answers it with
        // NAK, and the history then holds two items.
        view->asTypedButton()->setChecked(true);
        QTest::keyClick(view->entry()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(view->log()->toPlainText().endsWith("\n<NAK>\n"));
        QCOMPARE(heard().back(), qraFrame("ivr"));
        QCOMPARE(view->entry()->count(), 2);
    }

    // The controller talks in 8-bit characters: a reply byte above 127 is shown
    // as its character and a typed one goes out as one byte, as in the editors.
    void directModeKeepsEightBitCharacters() {
        startApp();
        {
            const auto lock = m_controller->bus().lock();
            // Set under the bus lock, like every other direct change to simulator state.
            m_controller->bus().controller(0).versionText = "QRA 2\xB5m";
        }
        frame().runCommand(cmd::DirectMode);
        auto* view = qobject_cast<CDirektBetrieb*>(frame().mdiArea()->subWindowList()[0]->widget());
        QVERIFY(view);
        view->entry()->setEditText("IVR");
        QTest::keyClick(view->entry()->lineEdit(), Qt::Key_Return);
        // The reply byte 0xB5 shows up as U+00B5 in the log, so bytes map one to one onto code
        // points 0 to 255.
        QTRY_COMPARE(view->log()->toPlainText(), QString::fromUtf8("<ACK> QRA 2\u00B5m\n"));

        view->asTypedButton()->setChecked(true);
        view->entry()->setEditText(QString::fromUtf8("X\u00E41"));
        QTest::keyClick(view->entry()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(view->log()->toPlainText().endsWith("\n<NAK>\n"));
        // U+00E4 goes out as the single byte 0xE4. The literal is split so the hex escape does not
        // absorb the following 1.
        QCOMPARE(heard().back(), qraFrame("X\xE4" "1"));
        QCOMPARE(view->entry()->itemText(0), QString::fromUtf8("X\u00E41"));
    }

    void windowPositionsRoundTrip() {
        startApp();
        frame().resize(1000, 800);
        frame().runCommand(cmd::DirectMode);
        QMdiSubWindow* sub = frame().mdiArea()->subWindowList()[0];
        sub->move(40, 30);
        frame().runCommand(cmd::SaveWindowPositions);
        // The saved entry names the window's class, which is how loading knows which window to
        // recreate.
        QCOMPARE(readSetting("Window/WinPos1").toString(), QString("CDirektBetrieb"));
        // A window moved to 40,30 is stored as 38,28, two less on each axis; loading it back
        // restores 40,30.
        QCOMPARE(readSetting("Window/WinPos1_X").toInt(), 38);
        QCOMPARE(readSetting("Window/WinPos1_Y").toInt(), 28);
        sub->close();
        QTRY_VERIFY(frame().mdiArea()->subWindowList().isEmpty());
        frame().runCommand(cmd::LoadWindowPositions);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        QCOMPARE(frame().mdiArea()->subWindowList()[0]->pos(), QPoint(40, 30));
    }

    // Places saved in a larger main window still leave the title bar in reach.
    void windowPositionsOutsideTheAreaAreBroughtBack() {
        writeSetting("Window/WinPos1", "CDirektBetrieb");
        writeSetting("Window/WinPos1_X", 4000);
        // Both values lie outside a 1000 by 800 frame. After loading, a point 5 pixels inside the
        // window's top-left corner must be inside the viewport, and y is clamped from -300 to 0.
        writeSetting("Window/WinPos1_Y", -300);
        startApp();
        frame().resize(1000, 800);
        frame().runCommand(cmd::LoadWindowPositions);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        QMdiSubWindow* sub = frame().mdiArea()->subWindowList()[0];
        const QRect area = frame().mdiArea()->viewport()->rect();
        QVERIFY(area.contains(sub->geometry().topLeft() + QPoint(5, 5)));
        QCOMPARE(sub->y(), 0);
    }

    void languageSwitchIsWrittenAndKeptForTheNextStart() {
        startApp();
        frame().runCommand(cmd::DirectMode);
        QCOMPARE(frame().menuBar()->actions()[0]->text(), QString("&Datei"));
        // English is stored as Language 1 and German as 0. The switch retranslates menus,
        // tooltips, open windows and the status message at once.
        frame().runCommand(cmd::LanguageEnglish);
        QCOMPARE(readSetting("Settings/Language").toInt(), 1);
        QCOMPARE(frame().menuBar()->actions()[0]->text(), QString("&File"));
        QCOMPARE(frame().action(cmd::SearchController)->toolTip(), QString("Search controller"));
        QCOMPARE(frame().mdiArea()->subWindowList()[0]->windowTitle(), QString("Direct mode"));
        QCOMPARE(pane(StatusPane::Message), QString("Ready"));
        // A program editor opened before the switch offers its commands in the new language.
        QVERIFY(frame().runCommand(cmd::NewProgram));
        auto* editor = qobject_cast<gui::ProgramEditorWidget*>(
            frame().mdiArea()->activeSubWindow()->widget());
        QVERIFY(editor);
        frame().runCommand(cmd::LanguageGerman);
        // QTRY retries until the editor's retranslation has arrived through the event loop.
        QTRY_COMPARE(editor->actions()->action(gui::ProgramEditorActions::DeleteRow)->text(),
                     QString("Zeile &löschen"));
        QCOMPARE(editor->actions()->printAction()->text(), QString("&Drucken..."));
        frame().runCommand(cmd::LanguageEnglish);
        // English is the last language chosen, so the next start must come up in English with that
        // action checked.
        stopApp();

        startApp();
        QCOMPARE(frame().menuBar()->actions()[0]->text(), QString("&File"));
        QVERIFY(frame().action(cmd::LanguageEnglish)->isChecked());
        frame().runCommand(cmd::LanguageGerman);
        QCOMPARE(readSetting("Settings/Language").toInt(), 0);
        // After switching to German, Qt's own dialog strings are translated too, not just the
        // app's.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
    }

    void viewCommandsToggleTheBarsAndHelpOpens() {
        startApp();
        // Each view command toggles its bar and the checked state of its action; a second run
        // shows the bar again.
        QVERIFY(frame().addressBar()->isVisible());
        frame().runCommand(cmd::ViewAddressBar);
        QVERIFY(!frame().addressBar()->isVisible());
        QVERIFY(!frame().action(cmd::ViewAddressBar)->isChecked());
        frame().runCommand(cmd::ViewCommBar);
        QVERIFY(!frame().commBar()->isVisible());
        frame().runCommand(cmd::ViewAddressBar);
        QVERIFY(frame().addressBar()->isVisible());

        frame().runCommand(cmd::Help);
        // The help window is found by its object name.
        auto* help = frame().findChild<HelpWindow*>("HelpWindow");
        QVERIFY(help && help->isVisible());
        QVERIFY(help->browser()->toPlainText().contains("Direktbetrieb"));
        // Left open across a language switch, it follows the new language.
        frame().runCommand(cmd::LanguageEnglish);
        // A help window left open is retranslated: its title changes and the German text is gone.
        QTRY_COMPARE(help->windowTitle(), QString("Quendal-Vode Help"));
        QVERIFY(!help->browser()->toPlainText().contains("Direktbetrieb"));
    }

    void filesOpenByExtensionAndJoinTheRecentList() {
        QStringList opened;
        m_app =
            std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(iniFile()));
        // The test document type is registered before start so that files named at startup can use
        // it. The handler records every path it gets and reports success.
        m_app->documentTypes().add(
            {"Test", ".tst", "Test (*.tst)", [&](const std::filesystem::path& file) {
                 opened << QString::fromStdString(file.string());
                 return true;
             }});
        const QString program = m_dir.filePath("a.tst");
        // a.tst goes to the handler even though it does not exist. b.xyz matches no type and
        // produces one box naming it.
        m_app->start({program, m_dir.filePath("b.xyz")}, false);
        QCOMPARE(opened, QStringList{program});
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains("b.xyz"));
        QCOMPARE(readSetting("Recent File List/File1").toString(), program);
        QVERIFY(frame().action(cmd::RecentFile1)->isEnabled());
        // Only the first recent slot is filled, so only it is enabled; running it calls the
        // handler a second time.
        QVERIFY(!frame().action(cmd::RecentFile1 + 1)->isEnabled());
        frame().runCommand(cmd::RecentFile1);
        QCOMPARE(opened.size(), 2);
    }

    // A file named on the command line opens for the stored controller type.
    void commandLineFilesOpenWithTheStoredControllerType() {
        std::optional<ControllerType> typeAtOpen;
        m_app =
            std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(iniFile()));
        m_app->documentTypes().add(
            {"Test", ".tst", "Test (*.tst)", [&](const std::filesystem::path&) {
                 // Recorded inside the handler, this proves the stored type is applied before
                 // files named at startup are opened.
                 typeAtOpen = m_app->state().controllerType;
                 return true;
             }});
        m_app->start({m_dir.filePath("a.tst")}, false);
        QVERIFY(typeAtOpen == ControllerType::QraWra);
        // 45 is the QRA/WRA parameter count.
        QCOMPARE(m_app->state().parameterCount, 45);
    }

    // The list shows a file name as it is and drops an entry whose file is gone.
    void recentFilesShowNamesAsTheyAreAndForgetVanishedFiles() {
        // The name holds an ampersand and non-ASCII letters, to check the menu shows the name as
        // it is.
        const QString file = m_dir.filePath("Zähler & Maße.apr");
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("VA100\r\n");
        }
        startApp();
        QVERIFY(m_app->openDocument(file));
        QMenu* recent = nullptr;
        for (QMenu* menu : frame().findChildren<QMenu*>())
            if (menu->title() == "Zuletzt geöffnete Dateien")
                recent = menu;
        QVERIFY(recent);
        // Emitting aboutToShow fills the recent-file texts as if the menu had been opened.
        emit recent->aboutToShow();
        // The entry is "&1 " plus the path, with each & doubled so Qt shows it rather than
        // treating it as a mnemonic marker.
        QCOMPARE(frame().action(cmd::RecentFile1)->text(),
                 "&1 " + QString(file).replace("&", "&&"));

        frame().mdiArea()->closeAllSubWindows();
        QTRY_VERIFY(frame().mdiArea()->subWindowList().isEmpty());
        QVERIFY(QFile::remove(file));
        // Running the entry of a deleted file still returns true. It shows one box, forgets the
        // entry and clears the stored slot.
        QVERIFY(frame().runCommand(cmd::RecentFile1));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_app->recentFiles().entries().empty());
        QVERIFY(!readSetting("Recent File List/File1").toString().size());
        // Action states are refreshed only on updateCommandStates, so the slot is disabled only
        // after this call.
        frame().updateCommandStates();
        QVERIFY(!frame().action(cmd::RecentFile1)->isEnabled());
    }

    void saveAsNamesTheWindowAndJoinsTheRecentList_data() {
        QTest::addColumn<int>("newCommand");
        QTest::addColumn<QString>("name");
        QTest::newRow("program") << int(cmd::NewProgram) << "saved.apr";
        QTest::newRow("parameter") << int(cmd::NewParameter) << "saved.apa";
        // One row per new-document command, each with a name carrying its document type's
        // extension.
        QTest::newRow("register") << int(cmd::NewRegister) << "saved.are";
    }

    // A new document saved under a name shows that name and is offered again under File.
    void saveAsNamesTheWindowAndJoinsTheRecentList() {
        QFETCH(int, newCommand);
        QFETCH(QString, name);
        const QString file = m_dir.filePath(name);
        QFile::remove(file);
        startApp();
        QVERIFY(frame().runCommand(newCommand));
        QMdiSubWindow* sub = frame().mdiArea()->activeSubWindow();
        QVERIFY(sub);
        // The save dialog blocks inside runCommand, so this timer polls every 20 ms. It waits
        // until a visible file dialog has its "fileNameEdit" line edit, then stops itself, fills
        // in the directory and name, and accepts.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            for (auto* dialog : frame().findChildren<QFileDialog*>())
                if (dialog->isVisible()) {
                    auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
                    if (!nameEdit)
                        return;
                    answer.stop();
                    dialog->setDirectory(m_dir.path());
                    nameEdit->setText(name);
                    QMetaObject::invokeMethod(dialog, "accept");
                    return;
                }
        });
        answer.start(20);
        QVERIFY(frame().runCommand(cmd::FileSaveAs));
        QVERIFY(QFile::exists(file));
        // The title must start with the saved name, and the saved path becomes the first recent
        // file.
        QVERIFY2(sub->windowTitle().startsWith(name), qPrintable(sub->windowTitle()));
        QCOMPARE(readSetting("Recent File List/File1").toString(), file);
    }

    void programFilesOpenInTheEditorAndEditingCommandsFollowIt() {
        const QString file = m_dir.filePath("demo.apr");
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("$Demo\r\nVA100\r\nFX1000\r\n");
        }
        startApp();
        // With no document open, Save is disabled.
        QVERIFY(!frame().action(cmd::FileSave)->isEnabled());
        QVERIFY(m_app->openDocument(file));
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        QVERIFY(frame().mdiArea()->subWindowList()[0]->windowTitle().startsWith("demo"));
        // Opened again (by another name of the same file): the open window is shown.
        QVERIFY(m_app->openDocument(m_dir.filePath("./demo.apr")));
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        // States are refreshed before checking that Save and Insert row now follow the open
        // editor.
        frame().updateCommandStates();
        QVERIFY(frame().action(cmd::FileSave)->isEnabled());
        QVERIFY(frame().action(cmd::InsertRow)->isEnabled());
        frame().runCommand(cmd::NewProgram);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 2);
        frame().runCommand(cmd::NewRegister);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 3);
        const QString registers = m_dir.filePath("r.are");
        QFile::remove(registers);
        // forFile finds a type for a file that does not exist and matches the extension regardless
        // of case, as "p.APA" shows.
        QVERIFY(m_app->documentTypes().forFile(registers.toStdString()));
        QVERIFY(m_app->documentTypes().forFile(m_dir.filePath("p.APA").toStdString()));
    }

    void aParameterEditorWithoutItsDefaultFileLeavesNoWindow() {
        startApp();
        // Pointed at the temp dir, the editor cannot find its default parameter file: one box
        // starting "Parameterfile" is shown and no window is left. With the variable unset, the
        // next try opens one window.
        qputenv("QUENDAL_DATA_DIR", m_dir.path().toLocal8Bit()); // holds no Parameter folder
        frame().runCommand(cmd::NewParameter);
        qunsetenv("QUENDAL_DATA_DIR");
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith("Parameterfile"));
        QTRY_VERIFY(frame().mdiArea()->subWindowList().isEmpty());
        frame().runCommand(cmd::NewParameter);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
    }

    void firmwareInformationAndResetTalkToTheController() {
        startApp();
        frame().runCommand(cmd::FirmwareInformation);
        QCOMPARE(m_messages.size(), 1);
        // The firmware box starts with the controller type line and includes the indexer type.
        // Reset sends CR and shows no further box.
        QVERIFY(m_messages[0].startsWith("Controllertype: QRA/WRA\r\n\nSystem:\t\t"));
        QVERIFY(m_messages[0].contains("Indexer Type:\t"));
        frame().runCommand(cmd::Reset);
        QCOMPARE(heard().back(), qraFrame("CR"));
        QCOMPARE(m_messages.size(), 1);
    }

    void searchFindsTheControllerAtItsAddress() {
        // Only a search can find the controller at address 2. It selects that address, reports it
        // in one box, and leaves no progress display or cancel button behind.
        moveController('2');
        startApp();
        frame().runCommand(cmd::SearchController);
        QCOMPARE(m_app->link().addressPrefix, std::string("2"));
        QVERIFY(frame().action(cmd::Address0 + 2)->isChecked());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith("Steuerung gefunden an "));
        QVERIFY(!frame().progressActive());
        QVERIFY(!frame().searchCancelButton());
    }

    void searchFindsAControllerAtAnotherRate() {
        moveController('3');
        {
            const auto lock = m_controller->bus().lock();
            // The controller runs at 38400 while the stored port rate is 115200. The search finds
            // it at another rate, saves 38400 and names that rate in its message.
            m_controller->bus().setBaud(38400);
        }
        writeSetting("Settings/ComParameter", "115200, n, 8, 1");
        startApp();
        frame().runCommand(cmd::SearchController);
        QCOMPARE(m_app->link().addressPrefix, std::string("3"));
        QCOMPARE(readSetting("Settings/ComParameter").toString(), QString("38400, n, 8, 1"));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(" mit 38400 Baud"), qPrintable(m_messages[0]));
    }

    void searchSwitchesTheChecksumOnForAControllerThatInsists() {
        {
            const auto lock = m_controller->bus().lock();
            // A controller in checksum mode makes the search turn checksum on for the link, which
            // the pane shows as " + CS".
            m_controller->bus().controller(0).checksumMode = true;
        }
        startApp();
        frame().runCommand(cmd::SearchController);
        QVERIFY(m_app->link().checksumOn);
        QVERIFY2(pane(StatusPane::Connection).contains(" + CS"),
                 qPrintable(pane(StatusPane::Connection)));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith("Steuerung gefunden an "));
    }

    void closingTheMainWindowEndsTheSearchQuietly() {
        // Address F keeps the search running long enough for the frame to be closed 30 ms in. The
        // search then ends with no box, and the link timeout is 5000 ms afterwards.
        moveController('F');
        startApp();
        QTimer::singleShot(30, this, [this] { frame().close(); });
        frame().runCommand(cmd::SearchController);
        QVERIFY(!frame().alive());
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_app->link().timeoutMs, 5000);
    }

    void searchCancelButtonStopsTheSearch() {
        moveController('F');
        startApp();
        // Clicked 30 ms into the search, if the button exists by then. Cancelling reports no
        // controller in one box, leaves no address selected and writes no port parameters.
        QTimer::singleShot(30, this, [this] {
            if (QPushButton* cancel = frame().searchCancelButton())
                cancel->click();
        });
        frame().runCommand(cmd::SearchController);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith("Keine Steuerung an "));
        QCOMPARE(m_app->link().addressPrefix, std::string());
        QVERIFY(!readSetting("Settings/ComParameter").isValid());
    }

    // Cancel for the first modified document ends the closing: nothing more is
    // asked and no window is closed.
    void cancelWhileClosingTheMainWindowStopsAtOnce() {
        startApp();
        QVERIFY(frame().runCommand(cmd::NewRegister));
        QVERIFY(frame().runCommand(cmd::NewRegister));
        for (QMdiSubWindow* sub : frame().mdiArea()->subWindowList())
            QTest::keyClick(sub->widget()->findChild<gui::GridView*>(), Qt::Key_Return,
                            Qt::ControlModifier);
        // Only the first answer is expected to be used; if a second question were asked, the count
        // below would be wrong.
        QList<Answer> answers{Answer::Cancel, Answer::No};
        MessageBoxes::setResponder([&](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return answers.takeFirst();
        });
        // close returns false when the Cancel answer stops it.
        QVERIFY(!frame().close());
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 2);
    }

    // The key a menu entry names is the key that runs it in the program editor.
    void editMenuNamesTheProgramEditorsKeys() {
        // Language 1 makes the menu texts English.
        writeSetting("Settings/Language", 1);
        startApp();
        QVERIFY(frame().runCommand(cmd::NewProgram));
        auto* editor = qobject_cast<gui::ProgramEditorWidget*>(
            frame().mdiArea()->subWindowList()[0]->widget());
        QVERIFY(editor);
        for (int id :
             {cmd::EditUndo, cmd::EditRedo, cmd::EditSearch, cmd::DeleteRow, cmd::InsertRow}) {
            // The part after the tab is the shortcut text the menu shows.
            const QString named = frame().action(id)->text().section('\t', 1);
            const QList<QKeySequence> keys =
                editor->actions()
                    ->action(static_cast<gui::ProgramEditorActions::Command>(id))
                    ->shortcuts();
            // An entry naming no key must match an editor action with no shortcuts; otherwise the
            // named key must be one of them.
            QVERIFY2(named.isEmpty() ? keys.isEmpty() : keys.contains(QKeySequence(named)),
                     qPrintable(frame().action(id)->text()));
        }
    }

    void closingTheMainWindowAsksForEveryModifiedDocument_data() {
        QTest::addColumn<int>("newCommand");
        QTest::newRow("program") << int(cmd::NewProgram);
        QTest::newRow("parameter") << int(cmd::NewParameter);
        QTest::newRow("register") << int(cmd::NewRegister);
    }

    // Cancel keeps the main window and the document; No lets both close.
    void closingTheMainWindowAsksForEveryModifiedDocument() {
        QFETCH(int, newCommand);
        startApp();
        QVERIFY(frame().runCommand(newCommand));
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        QWidget* editor = frame().mdiArea()->subWindowList()[0]->widget();
        auto* grid = editor->findChild<gui::GridView*>();
        QVERIFY(grid);
        QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier); // inserts a row
        QVERIFY(editor->isWindowModified());

        // Captured by reference, so changing it between the two closes changes the reply the
        // responder gives.
        Answer answer = Answer::Cancel;
        MessageBoxes::setResponder([&](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return answer;
        });
        QVERIFY(!frame().close());
        QCOMPARE(m_messages.size(), 1);
        // The question is the one asked for a modified document, and exactly one is asked.
        QVERIFY2(m_messages[0].startsWith("Änderungen in "), qPrintable(m_messages[0]));
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        QVERIFY(frame().alive());

        answer = Answer::No;
        // With No, the document is discarded and the frame closes; one more question has been
        // asked.
        QVERIFY(frame().close());
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(!frame().alive());
    }
};

// QTEST_MAIN supplies main and the application object. The moc include is needed because ShellTest
// is a Q_OBJECT declared in this .cpp file.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"

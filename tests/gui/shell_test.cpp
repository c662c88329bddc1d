#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "link/dlg_interface.h"
#include "link/interface_sheet.h"
#include "link/interface_sheet_page.h"
#include "live/direkt_betrieb.h"
#include "live/sub_combo_box.h"
#include "pty_controller.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quendal;

namespace {

// A page of another transport, standing in for the Ethernet pages.
class OtherTransportPage : public InterfaceSheetPage {
public:
    using InterfaceSheetPage::InterfaceSheetPage;
    QString title() const override { return "Eth-ComSrv"; }
    ConnectionMode mode() const override { return ConnectionMode::ComServer; }
    void apply() override { applied = true; }
    bool applied = false;
};

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    std::unique_ptr<PtyController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;

    QString iniFile() const { return m_dir.filePath("settings.ini"); }

    void writeSetting(const QString& key, const QVariant& value) {
        QSettings settings(iniFile(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    QVariant readSetting(const QString& key) const {
        return QSettings(iniFile(), QSettings::IniFormat).value(key);
    }

    CQuendalCommApp& startApp() {
        m_app = std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(iniFile()));
        m_app->start({}, false);
        return *m_app;
    }
    CMainFrame& frame() { return *m_app->mainFrame(); }
    QString pane(StatusPane p) { return frame().paneText(p); }
    void stopApp() {
        m_app.reset();
    }

    // Answers the next modal dialog of type T from the event loop.
    template <typename T, typename F>
    void whenDialogShows(F act) {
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
        QFile::remove(iniFile());
        m_messages.clear();
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return Answer::Ok;
        });
        m_controller = std::make_unique<PtyController>();
        writeSetting("Settings/ActiveCom", QString::fromStdString(m_controller->path()));
        writeSetting("Settings/StrgType", 0);
    }

    void cleanup() {
        stopApp();
        m_controller.reset();
        MessageBoxes::setResponder({});
    }

    void startupReadsSettingsAndOpensThePort() {
        writeSetting("Settings/ComParameter", "57600, n, 8, 1");
        writeSetting("Settings/WithChkSum", 1);
        writeSetting("Settings/Interval", 300);
        startApp();
        const QString port = QString::fromStdString(m_controller->path());
        QCOMPARE(pane(StatusPane::Connection), port + " <Open> 57600, n, 8, 1 + CS");
        QCOMPARE(pane(StatusPane::ControllerType), QString("QRA/WRA"));
        QVERIFY(m_app->link().portOpen);
        QCOMPARE(m_app->link().intervalMs, 300);
        QCOMPARE(m_app->link().addressPrefix, std::string("0"));
        QVERIFY(frame().action(cmd::Address0)->isChecked());
        QVERIFY(frame().action(cmd::TypeQraWra)->isChecked());
        QVERIFY(m_messages.isEmpty());
        QVERIFY(frame().isVisible());
        QVERIFY(!frame().runBar()->isVisible());
    }

    void startupWithMissingPortShowsWindowAndSaysWhy() {
        writeSetting("Settings/ActiveCom", "/dev/ttyUSB-gone");
        startApp();
        QVERIFY(frame().isVisible());
        QCOMPARE(pane(StatusPane::Connection), QString("/dev/ttyUSB-gone <!CLOSED!> 115200, n, 8, 1"));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains("/dev/ttyUSB-gone"));
    }

    void typeSwitchUpdatesPaneChecksAndDisabledCommands() {
        writeSetting("Settings/WithChkSum", 1);
        startApp();
        QVERIFY(frame().action(cmd::SearchController)->isEnabled());
        QVERIFY(frame().runCommand(cmd::TypePrqAlpha));
        QCOMPARE(pane(StatusPane::ControllerType), QString("PRQ-Alpha"));
        QVERIFY(!pane(StatusPane::Connection).contains("+ CS"));
        QVERIFY(frame().action(cmd::TypePrqAlpha)->isChecked());
        QVERIFY(!frame().action(cmd::TypeQraWra)->isChecked());
        for (int id : {cmd::SearchController, cmd::Reset, cmd::CurrentSettings, cmd::FirmwareUpdate})
            QVERIFY2(!frame().action(id)->isEnabled(), qPrintable(QString::number(id)));
        QCOMPARE(readSetting("Settings/StrgType").toInt(), 2);
        QCOMPARE(m_app->state().parameterCount, 17);
        frame().runCommand(cmd::TypeVkl);
        QCOMPARE(pane(StatusPane::ControllerType), QString("    VKL"));
        QVERIFY(frame().action(cmd::SearchController)->isEnabled());
    }

    void commandsWithoutTheirFeatureAreDisabled() {
        startApp();
        QVERIFY(!frame().action(cmd::SendProgram)->isEnabled());
        QVERIFY(!frame().runCommand(cmd::SendProgram));
        QVERIFY(!frame().action(cmd::Operation)->isEnabled());
        QVERIFY(frame().action(cmd::DirectMode)->isEnabled());
    }

    void clickingTheSelectedAddressSendsWithoutAddress() {
        startApp();
        frame().action(cmd::Address0)->trigger();
        QCOMPARE(m_app->link().addressPrefix, std::string());
        QVERIFY(!frame().action(cmd::Address0)->isChecked());
        std::string reply;
        QVERIFY(!m_app->link().SendCommand("IVR", reply, false)); // nobody answers an unaddressed frame
        QCOMPARE(m_controller->heard().back(), std::string("-:IVR"));
        frame().action(cmd::Address0 + 3)->trigger();
        QCOMPARE(m_app->link().addressPrefix, std::string("3"));
        QVERIFY(frame().action(cmd::Address0 + 3)->isChecked());
        QVERIFY(m_app->state().addressChanged);
    }

    void sheetOkWritesSettingsAndSendsChecksumMode() {
        startApp();
        m_controller->setReply("ITR", "0");
        m_controller->clearHeard();
        whenDialogShows<InterfaceSheet>([](InterfaceSheet* sheet) {
            auto* page = static_cast<CDlgInterface*>(sheet->page(0));
            page->baudBox()->setCurrentText("38400");
            page->checksumBox()->setCurrentIndex(1);
            page->intervalSpin()->setValue(100); // below the 38400 minimum: clamps
            sheet->accept();
        });
        frame().runCommand(cmd::InterfaceParameters);
        QCOMPARE(readSetting("Settings/ComParameter").toString(), QString("38400, n, 8, 1"));
        QCOMPARE(readSetting("Settings/ActiveCom").toString(), QString::fromStdString(m_controller->path()));
        QCOMPARE(readSetting("Settings/WithChkSum").toInt(), 1);
        QCOMPARE(readSetting("Settings/Interval").toInt(), 350);
        QCOMPARE(readSetting("Settings/IsEthernet").toInt(), 0);
        const auto heard = m_controller->heard();
        QVERIFY(std::find(heard.begin(), heard.end(), "0:ITR") != heard.end());
        QCOMPARE(heard.back(), std::string("0:ITS1"));
        QVERIFY(m_app->link().checksumOn);
        QCOMPARE(m_app->link().timeoutMs, 5000);
        QVERIFY(pane(StatusPane::Connection).endsWith("38400, n, 8, 1 + CS"));
    }

    void sheetCancelAfterAnotherPageKeepsMode() {
        startApp();
        ControllerLink& link = m_app->link();
        InterfaceSheet sheet(link, &frame());
        sheet.addPage(new CDlgInterface(link, m_app->linkSettings(), m_app->state(), &sheet));
        auto* other = new OtherTransportPage(&sheet);
        sheet.addPage(other);
        sheet.showPageOfCurrentMode();
        QCOMPARE(sheet.tabs()->currentIndex(), 0);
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
        QCOMPARE(m_messages, QStringList{"Schnittstelle nicht geöffnet!"});
        QVERIFY(frame().mdiArea()->subWindowList().isEmpty());

        QVERIFY(m_app->link().TogglePort(m_controller->path(), "115200, n, 8, 1"));
        frame().runCommand(cmd::DirectMode);
        frame().runCommand(cmd::DirectMode);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        QCOMPARE(frame().mdiArea()->subWindowList()[0]->windowTitle(), QString("Direktbetrieb"));
    }

    void directModeSendsWhatWasTypedAndLogsTheReply() {
        startApp();
        m_controller->setReply("1P12R", "400");
        frame().runCommand(cmd::DirectMode);
        auto* view = qobject_cast<CDirektBetrieb*>(frame().mdiArea()->subWindowList()[0]->widget());
        QVERIFY(view);
        view->entry()->setEditText("1p12r");
        QTest::keyClick(view->entry()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(view->log()->toPlainText(), QString("<ACK> 400\n"));
        QCOMPARE(view->entry()->itemText(0), QString("1p12r"));
        QCOMPARE(view->entry()->currentText(), QString("1p12r"));
        view->asTypedButton()->setChecked(true);
        QTest::keyClick(view->entry()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(view->log()->toPlainText(), QString("<ACK> 400\n<ACK> \n"));
        QCOMPARE(m_controller->heard().back(), std::string("0:1p12r"));
        QCOMPARE(view->entry()->count(), 2);
    }

    void windowPositionsRoundTrip() {
        startApp();
        frame().resize(1000, 800);
        frame().runCommand(cmd::DirectMode);
        QMdiSubWindow* sub = frame().mdiArea()->subWindowList()[0];
        sub->move(40, 30);
        frame().runCommand(cmd::SaveWindowPositions);
        QCOMPARE(readSetting("Window/WinPos1").toString(), QString("CDirektBetrieb"));
        QCOMPARE(readSetting("Window/WinPos1_X").toInt(), 38);
        QCOMPARE(readSetting("Window/WinPos1_Y").toInt(), 28);
        sub->close();
        QTRY_VERIFY(frame().mdiArea()->subWindowList().isEmpty());
        frame().runCommand(cmd::LoadWindowPositions);
        QCOMPARE(frame().mdiArea()->subWindowList().size(), 1);
        QCOMPARE(frame().mdiArea()->subWindowList()[0]->pos(), QPoint(40, 30));
    }

    void languageSwitchIsWrittenAndKeptForTheNextStart() {
        startApp();
        frame().runCommand(cmd::DirectMode);
        QCOMPARE(frame().menuBar()->actions()[0]->text(), QString("&Datei"));
        frame().runCommand(cmd::LanguageEnglish);
        QCOMPARE(readSetting("Settings/Language").toInt(), 1);
        QCOMPARE(frame().menuBar()->actions()[0]->text(), QString("&File"));
        QCOMPARE(frame().action(cmd::SearchController)->toolTip(), QString("Search controller"));
        QCOMPARE(frame().mdiArea()->subWindowList()[0]->windowTitle(), QString("Direct mode"));
        QCOMPARE(pane(StatusPane::Message), QString("Ready"));
        stopApp();

        startApp();
        QCOMPARE(frame().menuBar()->actions()[0]->text(), QString("&File"));
        QVERIFY(frame().action(cmd::LanguageEnglish)->isChecked());
        frame().runCommand(cmd::LanguageGerman);
        QCOMPARE(readSetting("Settings/Language").toInt(), 0);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
    }

    void searchFindsTheControllerAtItsAddress() {
        m_controller->setAddress('2');
        startApp();
        frame().runCommand(cmd::SearchController);
        QCOMPARE(m_app->link().addressPrefix, std::string("2"));
        QVERIFY(frame().action(cmd::Address0 + 2)->isChecked());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith("Steuerung gefunden an "));
        QVERIFY(!frame().progressActive());
        QVERIFY(!frame().searchCancelButton());
    }

    void searchCancelButtonStopsTheSearch() {
        m_controller->setAddress('F');
        startApp();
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
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"

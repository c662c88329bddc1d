// The desktop program with its serial adapter pulled: the simulated
// controller's pseudo-terminal is closed (as a USB adapter unplugged) while
// the program is idle, while a program transfer runs and while live windows
// poll. The program says the connection was lost and names the device, stays
// usable, and opens the port again once the device is back under its name.
#include "../simulated_device.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "live/c_fahr_betrieb.h"
#include "transfer/c_dlg_prog_name.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace quendal;

class UnplugTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    // The name the device goes by, as /dev/serial/by-id names an adapter.
    test::SimulatedDevice m_device{m_dir.filePath("ttyQV0").toStdString()};
    std::unique_ptr<CQuendalCommApp> m_app;

    QString device() const { return QString::fromStdString(m_device.path()); }
    CMainFrame& frame() { return *m_app->mainFrame(); }
    ControllerLink& link() { return m_app->link(); }

    void plugIn() {
        std::string error;
        QVERIFY2(m_device.plugIn(ControllerType::Vkl, error), error.c_str());
    }
    void unplug() { m_device.unplug(); }
    void startApp() {
        plugIn();
        const QString ini = m_dir.filePath("settings.ini");
        QFile::remove(ini);
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue("Settings/ActiveCom", device());
            settings.setValue("Settings/StrgType", static_cast<int>(ControllerType::Vkl));
            settings.setValue("Settings/Interval", 100);
            settings.setValue("Settings/Language", 2057);
        }
        m_app = std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(ini));
        m_app->start({}, false);
        QVERIFY(link().portOpen);
        m_messages.clear();
    }
    bool toldLost() const { return m_messages.filter("lost").filter(device()).size() == 1; }
    // Usable: a new window opens, and the port reopens when the device is back.
    void expectUsableAndReopened() {
        QVERIFY(!link().portOpen);
        QTRY_VERIFY(m_app->state().connectionText.find("<!CLOSED!>") != std::string::npos);
        QVERIFY(frame().runCommand(cmd::NewProgram));
        plugIn();
        QTRY_VERIFY_WITH_TIMEOUT(link().portOpen, 5000);
        QVERIFY(m_app->state().connectionText.find("<Open>") != std::string::npos);
        std::string reply;
        QVERIFY(link().SendCommand("IVR", reply, true));
        QVERIFY(!reply.empty());
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_messages.clear();
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_messages << text;
            return Answer::Ok;
        });
    }
    void cleanup() {
        m_app.reset();
        unplug();
        MessageBoxes::setResponder({});
        CDlgProgName::setResponder({});
    }

    void unpluggedWhileIdleIsSaidAndTheDeviceIsTakenBackWhenItReturns() {
        startApp();
        unplug();
        QTRY_VERIFY_WITH_TIMEOUT(toldLost(), 3000);
        QCOMPARE(m_messages.size(), 1);
        expectUsableAndReopened();
    }

    void unpluggedDuringAProgramTransfer() {
        startApp();
        QVERIFY(frame().runCommand(cmd::NewProgram));
        CDlgProgName::setResponder([](CDlgProgName& dialog) {
            dialog.edit()->setText("DEMO");
            return true;
        });
        {
            auto lock = m_device.bus().lock();
            m_device.bus().setMisbehaviour({.closeAfterFrames = 2});
        }
        QVERIFY(frame().runCommand(cmd::SendProgram));
        QVERIFY(toldLost());
        QVERIFY(m_messages.filter("TIMEOUT").isEmpty());
        QVERIFY(m_messages.filter("transmitted").isEmpty());
        QVERIFY(!m_app->state().transferRunning);
        unplug();
        expectUsableAndReopened();
    }

    // Live windows polling when the adapter goes: no hang, no message about
    // a time-out, and the operation window shows its values as stale.
    void unpluggedWhileLiveWindowsPoll() {
        startApp();
        QMdiSubWindow* operation = frame().openLiveWindow(cmd::Operation);
        QVERIFY(operation);
        auto* view = qobject_cast<CFahrBetrieb*>(operation->widget());
        QVERIFY(view);
        QVERIFY(frame().openLiveWindow(cmd::IoMonitor));
        QVERIFY(frame().openLiveWindow(cmd::StatusMonitor));
        QTest::qWait(300);
        unplug();
        QTRY_VERIFY_WITH_TIMEOUT(toldLost(), 3000);
        QTest::qWait(300);
        QVERIFY(m_messages.filter("TIMEOUT").isEmpty());
        if (frame().mdiArea()->subWindowList().contains(operation))
            QVERIFY(QStringList({"not updated: connection lost", "not updated: not connected"})
                        .contains(view->staleLabel()->text()));
        expectUsableAndReopened();
    }
};

QTEST_MAIN(UnplugTest)
#include "unplug_test.moc"

// The Ethernet pages of the interface sheet and the "Vode Server" dialog
// against the simulated controller on loopback.
#include "app/app_settings.h"
#include "app/app_state.h"
#include "app/memory_profile_store.h"
#include "app/string_table.h"
#include "link/cdlg_server.h"
#include "link/controller_link.h"
#include "link/ctcp_settings.h"
#include "link/ctcp_settings_strg.h"
#include "link/ethernet_connection.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_misbehaviour.h"
#include "sim_server.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace quendal;
using namespace quendal::test;

class NetworkPagesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        StringTable::instance().setLanguage(Language::English);
        bus = std::make_unique<sim::SimBus>();
        bus->addController(ControllerType::Vkl, '0').versionText = "VKL 4.20";
        simServer = std::make_unique<sim::SimServer>(*bus, sim::SimServerOptions{true, "", 0});
        std::string error;
        QVERIFY2(simServer->start(error), error.c_str());
        op = std::make_unique<ScriptedOperator>();
        link = std::make_unique<ControllerLink>(*op);
        link->controllerType = ControllerType::Vkl;
        link->addressPrefix = "0";
        store = std::make_unique<MemoryProfileStore>();
        settings = std::make_unique<AppSettings>(*store);
    }

    void cleanup() {
        link.reset();
        simServer.reset();
        bus.reset();
    }

    void directPageConnectsAndStoresOnOk() {
        CTCPSettingsStrg page(*link, state, *settings, *op);
        QCOMPARE(page.title(), QStringLiteral("Eth-VKLe"));
        QCOMPARE(page.addressEdit()->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(page.portEdit()->text(), QStringLiteral("22222"));
        page.portEdit()->setText(QString::number(simServer->tcpPort()));
        page.connectButton()->click();
        QVERIFY(page.connectButton()->isChecked());
        QVERIFY(link->connected);
        QCOMPARE(link->mode, ConnectionMode::DirectEthernet);
        page.apply();
        QCOMPARE(settings->isEthernet(), 2);
        QCOMPARE(settings->portStrg(), std::to_string(simServer->tcpPort()));
        std::string text;
        QVERIFY(link->SendCommand("IVR", text, true));
        QCOMPARE(text, std::string("VKL 4.20"));
        page.connectButton()->click(); // released: disconnected
        QVERIFY(!link->connected);
    }

    void comServerPageReleasesTheButtonWhenRefused() {
        CTCPSettings page(*link, state, *settings, *op);
        QCOMPARE(page.title(), QStringLiteral("Eth-ComSrv"));
        page.portEdit()->setText(QString::number(freePort()));
        page.connectButton()->click();
        QVERIFY(!page.connectButton()->isChecked());
        QVERIFY(!link->connected);
        QCOMPARE(op->messageTexts().back(),
                 std::string("The attempt to connect was forcefully rejected.\n"));
    }

    void serverDialogServesAClientAndGoesOffline() {
        QVERIFY(link->TogglePort(simServer->ptyPath(), "115200, n, 8, 1"));
        CDlgServer dialog(*link, *op);
        QCOMPARE(dialog.addressBox()->currentText(), QStringLiteral("127.0.0.1"));
        QCOMPARE(dialog.picture(), CDlgServer::Offline);
        dialog.portEdit()->setText(QStringLiteral("0"));
        dialog.listenButton()->click();
        QCOMPARE(dialog.picture(), CDlgServer::Waiting);
        const int port = dialog.listeningPort();
        QVERIFY(port > 0);

        // The client copy runs on its own thread; this one serves.
        std::atomic<bool> done = false;
        std::string reply;
        std::thread client([&] {
            ScriptedOperator clientOp;
            ControllerLink clientLink(clientOp);
            clientLink.controllerType = ControllerType::Vkl;
            if (EthernetConnection(clientLink, clientOp)
                    .connectComServer("127.0.0.1", std::to_string(port)))
                clientLink.SendCommand("IVR", reply, false);
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 5000);
        client.join();
        QCOMPARE(reply, std::string("VKL 4.20"));
        QTRY_COMPARE(dialog.picture(), CDlgServer::Waiting); // the client has gone
        dialog.listenButton()->click();
        QCOMPARE(dialog.picture(), CDlgServer::Offline);
        QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Offline"));
    }

    // A forwarded command that waits on a slow controller lets the window
    // run, and closing the dialog meanwhile waits for the reply.
    void serverDialogKeepsTheWindowAliveDuringAForwardedCommand() {
        QVERIFY(link->TogglePort(simServer->ptyPath(), "115200, n, 8, 1"));
        sim::SimMisbehaviour slow;
        slow.late = std::chrono::milliseconds(600);
        bus->setMisbehaviour(slow);
        op->onPump = [] { QCoreApplication::processEvents(); };
        CDlgServer dialog(*link, *op);
        dialog.portEdit()->setText(QStringLiteral("0"));
        dialog.listenButton()->click();
        QVERIFY(link->pumpWhileWaiting);
        int ticksWhileBusy = 0;
        bool closedEarly = false;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            if (!link->busy())
                return;
            if (++ticksWhileBusy == 3) {
                dialog.accept();
                closedEarly = dialog.result() == QDialog::Accepted;
            }
        });
        ticker.start(20);
        std::atomic<bool> done = false;
        std::string reply;
        std::thread client([&, port = dialog.listeningPort()] {
            ScriptedOperator clientOp;
            ControllerLink clientLink(clientOp);
            clientLink.controllerType = ControllerType::Vkl;
            if (EthernetConnection(clientLink, clientOp)
                    .connectComServer("127.0.0.1", std::to_string(port)))
                clientLink.SendCommand("IVR", reply, false);
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 5000);
        client.join();
        QCOMPARE(reply, std::string("VKL 4.20"));
        QVERIFY2(ticksWhileBusy >= 3, "timers ran while the command was forwarded");
        QVERIFY(!closedEarly);
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        dialog.listenButton()->click();
        QVERIFY(!link->pumpWhileWaiting);
    }

private:
    static int freePort() {
        sim::SimBus spare;
        sim::SimServer probe(spare, {false, "", 0});
        std::string error;
        probe.open(error);
        return probe.tcpPort(); // closed again when probe goes
    }

    std::unique_ptr<sim::SimBus> bus;
    std::unique_ptr<sim::SimServer> simServer;
    std::unique_ptr<ScriptedOperator> op;
    std::unique_ptr<ControllerLink> link;
    AppState state;
    std::unique_ptr<MemoryProfileStore> store;
    std::unique_ptr<AppSettings> settings;
};

QTEST_MAIN(NetworkPagesTest)
#include "network_pages_test.moc"

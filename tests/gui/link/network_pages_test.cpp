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
#include "link/network_setup_service.h"
#include "live/kc_busy_progress_ctrl.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_misbehaviour.h"
#include "sim_server.h"
#include "tree_rows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace quendal;
using namespace quendal::test;

namespace {

// The network at the page's class boundary: what it was asked to do is recorded.
class FakeNetworkSetup : public NetworkSetupService {
public:
    // The controllers every discover() call returns as they stand at that moment; the tests change
    // this list between searches.
    std::vector<DiscoveredController> found;
    // Copied into discover()'s out parameter on each search, replacing whatever the caller passed
    // in.
    std::vector<std::string> notes;
    std::vector<LocalInterfaces::Entry> local;
    // One entry per send() call, in call order: the local address the packet goes from and the
    // packet itself. send() always reports success and never writes the error string.
    std::vector<std::pair<std::string, SetupPacket>> sent;
    // Runs inside discover() before the results are handed back, so a test can inspect the page
    // while its search is still in progress.
    std::function<void()> duringSearch;
    // Counts discover() calls; the static-IP test expects it to stay at zero.
    int searches = 0;

    std::vector<DiscoveredController> discover(std::vector<std::string>& out) override {
        ++searches;
        if (duringSearch)
            duringSearch();
        out = notes;
        return found;
    }
    std::vector<LocalInterfaces::Entry> interfaces() override { return local; }
    bool send(const std::string& from, const SetupPacket& packet, std::string&) override {
        sent.emplace_back(from, packet);
        return true;
    }
    // Split at the colons this gives "02", "51", "56", "00" and "0", which is what the static-IP
    // test expects to find pre-filled in MAC fields 0 to 4.
    std::string vendorPrefix() const override { return "02:51:56:00:0"; }
};

} // namespace

class NetworkPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh bus with one VKL controller at address '0' that answers with the
    // version text "VKL 4.20", a started simulation server, and a link set to the same type and
    // prefix. English is set because the tests compare shown texts.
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

    // The link is destroyed first, while the server and bus it may still be attached to still
    // exist. The operator, store and settings are replaced by the next init().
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
        // apply() writes the connection kind for this page (2) and the port, stored as text.
        page.apply();
        QCOMPARE(settings->isEthernet(), 2);
        QCOMPARE(settings->portStrg(), std::to_string(simServer->tcpPort()));
        std::string text;
        // A reply to "IVR" proves the link really talks to the simulated controller over TCP.
        QVERIFY(link->SendCommand("IVR", text, true));
        QCOMPARE(text, std::string("VKL 4.20"));
        page.connectButton()->click(); // released: disconnected
        QVERIFY(!link->connected);
    }

    void comServerPageReleasesTheButtonWhenRefused() {
        // The ComServer page connects to a port that has no listener.
        CTCPSettings page(*link, state, *settings, *op);
        QCOMPARE(page.title(), QStringLiteral("Eth-ComSrv"));
        // A port nobody listens on, so the connection is refused and the button must spring back
        // unchecked.
        page.portEdit()->setText(QString::number(freePort()));
        page.connectButton()->click();
        QVERIFY(!page.connectButton()->isChecked());
        QVERIFY(!link->connected);
        QCOMPARE(op->messageTexts().back(),
                 std::string("The attempt to connect was forcefully rejected.\n"));
    }

    // The link is opened on the simulator's pseudo-terminal as a serial port, and the dialog
    // forwards TCP clients to it. Port "0" makes the system choose the port, which listeningPort()
    // then reports.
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
        // The client runs on its own thread because this thread must keep running the event loop
        // (the QTRY macros process events while they wait) for the dialog to serve it.
        std::thread client = clientAsksIvr(port, reply, done);
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 5000);
        client.join();
        QCOMPARE(reply, std::string("VKL 4.20"));
        // QTRY is needed because the dialog only notices asynchronously that the client
        // disconnected.
        QTRY_COMPARE(dialog.picture(), CDlgServer::Waiting); // the client has gone
        // A second click stops listening.
        dialog.listenButton()->click();
        QCOMPARE(dialog.picture(), CDlgServer::Offline);
        QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("Offline"));
    }

    // A forwarded command that waits on a slow controller lets the window
    // run, and closing the dialog meanwhile waits for the reply.
    void serverDialogKeepsTheWindowAliveDuringAForwardedCommand() {
        QVERIFY(link->TogglePort(simServer->ptyPath(), "115200, n, 8, 1"));
        // Each controller reply is delayed by 600 ms. onPump processes events, so the window stays
        // live while the link waits.
        sim::SimMisbehaviour slow;
        slow.late = std::chrono::milliseconds(600);
        bus->setMisbehaviour(slow);
        op->onPump = [] { QCoreApplication::processEvents(); };
        CDlgServer dialog(*link, *op);
        dialog.portEdit()->setText(QStringLiteral("0"));
        dialog.listenButton()->click();
        // Listening turns pumping on for the link; stopping at the end must turn it off again.
        QVERIFY(link->pumpWhileWaiting);
        int ticksWhileBusy = 0;
        bool closedEarly = false;
        QTimer ticker;
        // Ticks are only counted while the link is busy. On the third busy tick the dialog is told
        // to accept. closedEarly records whether it accepted at once, which must not happen:
        // closing waits for the forwarded reply, and the later QTRY then sees Accepted.
        connect(&ticker, &QTimer::timeout, [&] {
            if (!link->busy())
                return;
            if (++ticksWhileBusy == 3) {
                dialog.accept();
                closedEarly = dialog.result() == QDialog::Accepted;
            }
        });
        // At 20 ms a tick, a 600 ms delay leaves room for many ticks, so three busy ticks show
        // that events ran during the wait.
        ticker.start(20);
        std::atomic<bool> done = false;
        std::string reply;
        std::thread client = clientAsksIvr(dialog.listeningPort(), reply, done);
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 5000);
        client.join();
        QCOMPARE(reply, std::string("VKL 4.20"));
        QVERIFY2(ticksWhileBusy >= 3, "timers ran while the command was forwarded");
        QVERIFY(!closedEarly);
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        dialog.listenButton()->click();
        QVERIFY(!link->pumpWhileWaiting);
    }

    void searchListsTheControllersFoundWithoutBlockingTheWindow() {
        auto fake = std::make_unique<FakeNetworkSetup>();
        FakeNetworkSetup& net = *fake;
        net.found = {{"10.0.0.9", "! UNBEKANNT !", false}, {"10.0.0.5", "VKL 4.20", true}};
        // The page takes ownership of the fake, so net stays a valid reference for as long as the
        // page exists.
        CTCPSettingsStrg page(*link, state, *settings, *op, nullptr, std::move(fake));
        // The set-up controls stay hidden until a search has run.
        QVERIFY(!page.setupControls()->isVisibleTo(&page));
        QCOMPARE(page.searchButton()->text(), QStringLiteral("Search... (DHCP)"));
        bool busyWhileSearching = false;
        // Sampled in the middle of the search: the app is marked as transferring, the three
        // buttons are disabled, and the busy bar shows in Busy mode.
        net.duringSearch = [&] {
            busyWhileSearching = state.transferRunning && !page.searchButton()->isEnabled() &&
                                 !page.connectButton()->isEnabled() &&
                                 !page.setIpButton()->isEnabled() &&
                                 page.busyBar()->isVisibleTo(&page) &&
                                 page.busyBar()->mode() == CKCBusyProgressCtrl::Busy;
        };
        page.searchButton()->click();
        QVERIFY(busyWhileSearching);
        QVERIFY(!state.transferRunning);
        QVERIFY(page.searchButton()->isEnabled() && page.connectButton()->isEnabled());
        QVERIFY(!page.busyBar()->isVisibleTo(&page));
        QVERIFY(page.setupControls()->isVisibleTo(&page));
        QCOMPARE(page.list()->headerItem()->text(0), QStringLiteral("IP address:"));
        QCOMPARE(page.list()->headerItem()->text(1), QStringLiteral("Controller:"));
        // Rows keep the order discover() returned them in.
        QCOMPARE(treeRows(page.list()),
                 (QStringList{"10.0.0.9 | ! UNBEKANNT !", "10.0.0.5 | VKL 4.20"}));
        // Set IP stays disabled while no interface is chosen.
        QVERIFY(!page.setIpButton()->isEnabled()); // no interface chosen yet
        // Double-clicking a found controller copies its IP into the address edit.
        emit page.list()->itemDoubleClicked(page.list()->topLevelItem(1), 0);
        QCOMPARE(page.addressEdit()->text(), QStringLiteral("10.0.0.5"));

        // A search that finds nothing clears the list and shows the service's notes, joined by
        // newlines, followed by the no-controller text.
        net.found.clear();
        net.notes = {"echo request not allowed here"};
        page.searchButton()->click();
        QCOMPARE(page.list()->topLevelItemCount(), 0);
        QCOMPARE(page.noteLabel()->text(),
                 QStringLiteral("echo request not allowed here\nNo controller found. Is it "
                                "switched on and on the same network?"));
    }

    void staticIpFixesTheNetworkPartAndSendsThePacket() {
        auto fake = std::make_unique<FakeNetworkSetup>();
        FakeNetworkSetup& net = *fake;
        // The loopback entry is left out of the list; the other two keep their order, and the
        // first of them is chosen by default.
        net.local = {{"lo", "127.0.0.1", "255.0.0.0"},
                     {"eth0", "192.168.1.20", "255.255.255.0"},
                     {"eth1", "10.1.0.3", "255.255.0.0"}};
        CTCPSettingsStrg page(*link, state, *settings, *op, nullptr, std::move(fake));
        // The four address fields as text, with "*" marking the ones that can be edited.
        const auto fields = [&page] {
            QStringList texts;
            for (int i = 0; i < 4; ++i)
                texts << page.addressField(i)->text() +
                             (page.addressField(i)->isEnabled() ? "*" : "");
            return texts;
        };
        QCOMPARE(page.macField(0)->text(), QStringLiteral("02"));
        QCOMPARE(page.macField(4)->text(), QStringLiteral("0"));
        page.staticIpButton()->click();
        QCOMPARE(page.list()->headerItem()->text(1), QStringLiteral("Subnet Mask:"));
        QCOMPARE(treeRows(page.list()),
                 (QStringList{"192.168.1.20 | 255.255.255.0", "10.1.0.3 | 255.255.0.0"}));
        QCOMPARE(page.localAddress(), QStringLiteral("192.168.1.20"));
        QCOMPARE(fields(), (QStringList{"192", "168", "1", "0*"}));
        QVERIFY(page.setIpButton()->isEnabled() && page.dhcpButton()->isEnabled());

        page.macField(4)->setText("0A");
        page.macField(5)->setText("1b");
        page.addressField(3)->setText("77");
        page.setIpButton()->click();
        page.dhcpButton()->click();
        QCOMPARE(net.sent.size(), std::size_t(2));
        QCOMPARE(net.sent[0].first, std::string("192.168.1.20"));
        QCOMPARE(SetupPacket::macText(net.sent[0].second.mac), std::string("02:51:56:00:0A:1B"));
        QCOMPARE(net.sent[0].second.address, (std::array<std::uint8_t, 4>{192, 168, 1, 77}));
        QCOMPARE(net.sent[1].second.address, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
        QCOMPARE(fields(), (QStringList{"192", "168", "1", "77*"})); // left as typed

        emit page.list()->itemClicked(page.list()->topLevelItem(1), 0);
        QCOMPARE(page.localAddress(), QStringLiteral("10.1.0.3"));
        QCOMPARE(fields(), (QStringList{"10", "1", "0*", "0*"}));

        // An empty MAC field is reported by its 1-based number (index 5 is field 6), and nothing
        // is sent.
        page.macField(5)->clear(); // not a byte: said, not sent
        page.setIpButton()->click();
        QCOMPARE(net.sent.size(), std::size_t(2));
        QVERIFY(op->messageTexts().back().starts_with("MAC field 6"));
        // Listing the interfaces for static IP never triggers a search.
        QCOMPARE(net.searches, 0);
    }

private:
    // A remote copy of the program in ComServer mode asking "IVR" through the server.
    static std::thread clientAsksIvr(int port, std::string& reply, std::atomic<bool>& done) {
        // The client has its own operator and link, so it shares no objects with the test thread.
        // done is set whether or not the connection worked, and reply stays empty if it failed.
        return std::thread([port, &reply, &done] {
            ScriptedOperator clientOp;
            ControllerLink clientLink(clientOp);
            clientLink.controllerType = ControllerType::Vkl;
            if (EthernetConnection(clientLink, clientOp)
                    .connectComServer("127.0.0.1", std::to_string(port)))
                clientLink.SendCommand("IVR", reply, false);
            done = true;
        });
    }

    // The probe opens a listening port that the system chooses, reports it, and releases it when
    // destroyed.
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
    // Shared by the pages under test; the search sets and clears its transferRunning flag.
    AppState state;
    std::unique_ptr<MemoryProfileStore> store;
    std::unique_ptr<AppSettings> settings;
};

QTEST_MAIN(NetworkPagesTest)
#include "network_pages_test.moc"

/*
 * Tests the link's Ethernet modes over loopback. The direct mode runs against a SimServer that
 * hosts a simulated VKL controller, and the ComServer mode runs against a plain listener that the
 * test controls. The tests cover connecting, a refused connection, a connection the peer drops
 * during a command or while idle, and a controller type that the ComServer mode does not accept.
 * EthernetPagesTest builds on the direct fixture to check which settings keys each Ethernet page
 * writes. It then checks that a fresh LinkSettings, handed a connector that calls
 * EthernetConnection::connectDirect, reconnects to the stored address at start-up.
 */
#include "app/app_settings.h"
#include "app/app_state.h"
#include "app/memory_profile_store.h"
#include "app/operator.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "link/ethernet_connection.h"
#include "link/ethernet_page_model.h"
#include "link/link_settings.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace quendal;
using namespace quendal::test;
using namespace std::chrono;

namespace {

// A loopback listener the test controls, for connections it closes itself.
struct LoopbackListener {
    // The address is zero-initialised, so sin_port is 0 and the kernel picks a free port at bind.
    // getsockname then reads that port back into addr.
    LoopbackListener() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
        // The backlog of 4 is enough for the single connection each test makes.
        EXPECT_EQ(::listen(fd, 4), 0);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        // The port is kept as a string because the connect calls take the address and port as
        // strings.
        port = std::to_string(ntohs(addr.sin_port));
    }
    ~LoopbackListener() {
        // fd stays -1 only if socket() failed, and then there is nothing to close.
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
    std::string port;
};

// The link's direct Ethernet mode against the simulated VKL controller's
// TCP service on loopback.
class DirectEthernetTest : public testing::Test {
protected:
    // The controller sits at address '0' with checksum mode on. The link's prefix "0" and type Vkl
    // match it, so frames are addressed to it.
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        auto& controller = bus.addController(ControllerType::Vkl, '0');
        controller.checksumMode = true;
        controller.versionText = "VKL 4.20";
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        link.controllerType = ControllerType::Vkl;
        link.addressPrefix = "0";
    }

    // The server's TCP port is read after start(), so each test uses whatever port the server was
    // given.
    std::string port() const { return std::to_string(server.tcpPort()); }

    sim::SimBus bus;
    sim::SimServer server{bus, {false, "", 0}};
    ScriptedOperator op;
    ControllerLink link{op};
    // Declared after link and op because it holds both. Member order gives the initialisation
    // order.
    EthernetConnection ethernet{link, op};
};

TEST_F(DirectEthernetTest, ChecksummedFramesAreAnsweredAsOnTheSerialLine) {
    ASSERT_TRUE(ethernet.connectDirect("127.0.0.1", port())) << ethernet.lastDetail();
    EXPECT_EQ(link.mode, ConnectionMode::DirectEthernet);
    EXPECT_TRUE(link.connected);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "Online: 127.0.0.1:" + port());

    std::string text;
    link.checksumOn = true;
    ASSERT_TRUE(link.SendCommand("IVR", text, true));
    // The reply comes back as plain version text.
    EXPECT_EQ(text, "VKL 4.20"); // the reply's checksum characters are cut
    // 0x06 is the ASCII ACK that marks an accepted frame.
    EXPECT_EQ(link.lastStatus, 0x06);
    // Without the checksum the controller refuses the frame.
    link.checksumOn = false;
    ASSERT_TRUE(link.SendCommand("IVR", text, true));
    // The ASCII NAK refusal still counts as a completed send, so SendCommand returns true and no
    // message is shown.
    EXPECT_EQ(link.lastStatus, 0x15);
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(DirectEthernetTest, RefusedConnectShowsItsTextAndStaysOffline) {
    std::string freePort;
    {
        // Leaving this block closes the listener, so the port it held has no socket any more, and
        // connecting to it is refused.
        LoopbackListener closed;
        freePort = closed.port;
    }
    EXPECT_FALSE(ethernet.connectDirect("127.0.0.1", freePort));
    EXPECT_FALSE(link.connected);
    EXPECT_EQ(op.messageTexts(),
              std::vector<std::string>{"The attempt to connect was forcefully rejected.\n"});
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "OFFLINE!");
    std::string text;
    // With no connection, the send fails at once and reports "Not Connected" as a second message.
    EXPECT_FALSE(link.SendCommand("IVR", text, true));
    EXPECT_EQ(op.messageTexts().back(), "Not Connected");
}

TEST_F(DirectEthernetTest, ControllerDroppingTheConnectionIsReportedAtOnce) {
    auto misbehaviour = bus.misbehaviour();
    // The simulated bus closes the connection after one frame, so the first IVR succeeds and the
    // second meets a closed socket.
    misbehaviour.closeAfterFrames = 1;
    bus.setMisbehaviour(misbehaviour);
    ASSERT_TRUE(ethernet.connectDirect("127.0.0.1", port()));
    link.checksumOn = true;
    std::string text;
    ASSERT_TRUE(link.SendCommand("IVR", text, false));
    link.timeoutMs = 60000; // a loss must not wait for the time-out
    EXPECT_FALSE(link.SendCommand("IVR", text, false));
    // The failure is reported as ConnectionLost, not as a time-out, and the link goes offline with
    // one message naming the peer.
    EXPECT_EQ(link.lastFailure(), LinkFailure::ConnectionLost);
    EXPECT_FALSE(link.connected);
    EXPECT_FALSE(link.timedOut);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].text.find("127.0.0.1:" + port()), std::string::npos);
}

TEST(EthernetConnection, PeerClosingAnIdleConnectionIsNoticedWithoutACommand) {
    StringTable::instance().setLanguage(Language::English);
    LoopbackListener listener;
    ScriptedOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::QraWra;
    EthernetConnection ethernet(link, op);
    ASSERT_TRUE(ethernet.connectComServer("127.0.0.1", listener.port));
    EXPECT_EQ(link.mode, ConnectionMode::ComServer);
    // The peer has not accepted yet, but the connection is already established and checks as live.
    EXPECT_TRUE(link.checkConnection());
    ::close(::accept(listener.fd, nullptr, nullptr));
    const auto end = steady_clock::now() + seconds(5);
    // checkConnection is polled every 5 ms until it reports the loss, giving up after 5 s.
    while (link.checkConnection() && steady_clock::now() < end)
        std::this_thread::sleep_for(milliseconds(5));
    EXPECT_FALSE(link.connected);
    EXPECT_EQ(op.messages.size(), 1u);
}

TEST(EthernetConnection, ComServerWithPrqAlphaIsRefusedBeforeConnecting) {
    StringTable::instance().setLanguage(Language::English);
    LoopbackListener listener;
    ScriptedOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::PrqAlpha;
    EthernetConnection ethernet(link, op);
    // The listener exists, so the refusal comes from the PrqAlpha type check and not from the
    // network.
    EXPECT_FALSE(ethernet.connectComServer("127.0.0.1", listener.port));
    EXPECT_FALSE(link.connected);
    EXPECT_EQ(op.messages.size(), 1u);
}

// The two Ethernet pages and the start-up with a stored direct connection.
class EthernetPagesTest : public DirectEthernetTest {
protected:
    AppState state;
    MemoryProfileStore store;
    // AppSettings over an in-memory store, so every key that no test writes reads as its default.
    AppSettings settings{store};
};

TEST_F(EthernetPagesTest, DirectPageStartsWithTheStoredAddressAndStoresItOnOk) {
    EthernetPageModel page(link, state, settings, op, ConnectionMode::DirectEthernet);
    EXPECT_EQ(page.storedAddress(), "127.0.0.1");
    // These are the defaults of the direct page's address and port keys.
    EXPECT_EQ(page.storedPort(), "22222");
    ASSERT_TRUE(page.connect("127.0.0.1", port()));
    EXPECT_TRUE(page.connected());
    page.apply("127.0.0.1", port());
    // IsEthernet 2 marks the direct mode, 1 the ComServer mode and 0 serial, as this and the other
    // tests show.
    EXPECT_EQ(settings.isEthernet(), 2);
    EXPECT_EQ(settings.portStrg(), port());
    EXPECT_EQ(settings.port(), "22222"); // the ComServer page's port is not touched
    EXPECT_EQ(link.intervalMs, EthernetPageModel::kDirectIntervalMs);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "Online: 127.0.0.1:" + port());

    // The next start connects to what was stored.
    ScriptedOperator nextOp;
    ControllerLink next(nextOp);
    next.controllerType = ControllerType::Vkl;
    next.addressPrefix = "0";
    next.checksumOn = true;
    AppState nextState;
    LinkSettings linkSettings(next, nextState, settings, nextOp);
    EthernetConnection connection(next, nextOp);
    // LinkSettings does not connect by itself. It calls this connector with the stored address and
    // port, here the fixture's server port written by apply above.
    linkSettings.setEthernetConnector([&](const std::string& a, const std::string& p) {
        return connection.connectDirect(a, p);
    });
    linkSettings.restoreConnection();
    EXPECT_TRUE(next.connected);
    std::string text;
    ASSERT_TRUE(next.SendCommand("IVR", text, true));
    EXPECT_EQ(text, "VKL 4.20");
}

TEST_F(EthernetPagesTest, ComServerPageStoresItsOwnKeysAndShowsOfflineWithoutAConnection) {
    EthernetPageModel page(link, state, settings, op, ConnectionMode::ComServer);
    // apply is called with no connect, so the mode changes but the pane shows offline.
    page.apply("192.168.7.9", "8000");
    EXPECT_EQ(settings.isEthernet(), 1);
    EXPECT_EQ(settings.ipAddress(), "192.168.7.9");
    EXPECT_EQ(settings.port(), "8000");
    // The direct page's address key keeps its default, so the two pages do not share storage.
    EXPECT_EQ(settings.ipAddressStrg(), "127.0.0.1");
    EXPECT_EQ(link.mode, ConnectionMode::ComServer);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "OFFLINE!");
}

} // namespace

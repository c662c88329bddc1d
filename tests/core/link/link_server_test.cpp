/*
 * Tests LinkServer, which lets TCP clients on loopback use a serial ControllerLink to a simulated
 * QRA/WRA controller reached through the SimServer's pseudo-terminal. The fixture opens the serial
 * link in SetUp, and startServer opens the server and runs it on its own thread until TearDown
 * asks it to stop and joins it. The server's log callback runs on that thread, so every access to
 * log goes through logMutex. Well-behaved clients are full ControllerLinks in ComServer mode.
 * RawClient sends arbitrary bytes to test uploads cut short or stalled, garbage, and refused
 * connections. After each of these, expectServed checks that a new client still gets an answer.
 */
#include "app/string_table.h"
#include "link/controller_link.h"
#include "link/ethernet_connection.h"
#include "link/link_server.h"
#include "program_memory.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace quendal;
using namespace quendal::test;
using namespace std::chrono;

namespace {

// A client that speaks raw bytes to the server, to misbehave.
class RawClient {
public:
    // The constructor does not fail. connected records whether connect() succeeded, and the tests
    // assert it.
    explicit RawClient(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawClient() { close(); }
    void send(std::string_view bytes) {
        (void)::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // What arrives within `wait`; stops early once `expected` bytes are in.
    std::string receive(std::size_t expected, milliseconds wait = milliseconds(3000)) {
        std::string got;
        const auto end = steady_clock::now() + wait;
        // Polling in 20 ms slices lets the loop notice the deadline even when nothing arrives.
        while (got.size() < expected && steady_clock::now() < end) {
            pollfd pfd{m_fd, POLLIN, 0};
            if (::poll(&pfd, 1, 20) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            // Zero means the server closed the connection, so an empty result can mean closed
            // without a reply.
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    void close() {
        if (m_fd >= 0)
            ::close(m_fd);
        // Resetting fd to -1 makes close() safe to call again, as the destructor does after an
        // explicit close.
        m_fd = -1;
    }
    bool connected = false;

private:
    int m_fd = -1;
};

// A QRA/WRA controller on a pseudo-terminal, the server's serial link to it,
// and the server on a loopback port, serving on its own thread.
class LinkServerTest : public testing::Test {
protected:
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        bus.addController(ControllerType::QraWra, '0').versionText = "QRA 3.1";
        std::string error;
        ASSERT_TRUE(simServer.start(error)) << error;
        serialLink.controllerType = ControllerType::QraWra;
        serialLink.addressPrefix = "0";
        // A short serial time-out, so a silent controller is given up on by the server well before
        // any client's time-out.
        serialLink.timeoutMs = 400;
        ASSERT_TRUE(serialLink.TogglePort(simServer.ptyPath(), "115200, n, 8, 1"));
    }

    void startServer(LinkServerOptions options = {}) {
        // Port "0" lets the OS choose a free port, and server->port() reports the one it chose.
        options.listen.port = "0";
        server = std::make_unique<LinkServer>(serialLink, std::move(options), [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        });
        std::string error;
        ASSERT_TRUE(server->open(error)) << error;
        // open() must succeed before run() starts, so the listening port exists before any client
        // connects.
        thread = std::thread([this] { server->run(); });
    }

    void TearDown() override {
        // Only a started server has a thread to join. A test that failed before startServer must
        // not join an empty thread.
        if (server) {
            server->requestStop();
            thread.join();
        }
    }

    bool logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        for (const auto& line : log)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    // A client copy of the program in ComServer mode.
    struct Client {
        explicit Client(int port) {
            link.controllerType = ControllerType::QraWra;
            link.timeoutMs = 3000;
            // The EthernetConnection is a temporary and its result is not checked. The tests read
            // the outcome from link.connected.
            EthernetConnection(link, op).connectComServer("127.0.0.1", std::to_string(port));
        }
        std::string ask(const std::string& command) {
            // The tests compare against "<failed>", relying on a failed SendCommand to leave text
            // as it was.
            std::string text = "<failed>";
            link.SendCommand(command, text, false);
            return text;
        }
        ScriptedOperator op;
        ControllerLink link{op};
    };

    // The next client is served: the server survived whatever came before.
    void expectServed() {
        Client next(server->port());
        ASSERT_TRUE(next.link.connected);
        EXPECT_EQ(next.ask("IVR"), "QRA 3.1");
    }

    sim::SimBus bus;
    sim::SimServer simServer{bus, {}};
    ScriptedOperator serverOp;
    ControllerLink serialLink{serverOp};
    std::unique_ptr<LinkServer> server;
    std::thread thread;
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(LinkServerTest, ForwardsCommandsToTheSerialController) {
    startServer();
    Client client(server->port());
    ASSERT_TRUE(client.link.connected);
    EXPECT_EQ(client.ask("IVR"), "QRA 3.1");
    EXPECT_EQ(client.link.lastStatus, 0x06);
    EXPECT_TRUE(logged("command IVR"));
}

TEST_F(LinkServerTest, SecondClientIsClosedAtOnceAndTheFirstKeepsItsLink) {
    startServer();
    Client first(server->port());
    ASSERT_EQ(first.ask("IVR"), "QRA 3.1");
    Client second(server->port());
    EXPECT_EQ(second.ask("IVR"), "<failed>");
    EXPECT_EQ(second.link.lastFailure(), LinkFailure::ConnectionLost);
    EXPECT_FALSE(second.link.connected);
    // The refusal is logged, and the first client's link still works afterwards.
    EXPECT_TRUE(logged("refused: busy"));
    EXPECT_EQ(first.ask("IVR"), "QRA 3.1");
}

TEST_F(LinkServerTest, ClientClosingMidUploadLeavesNothingOnTheController) {
    startServer();
    {
        RawClient raw(server->port());
        ASSERT_TRUE(raw.connected);
        raw.send("SEND");
        // The server answers SEND with a five-byte frame before the upload body is sent.
        ASSERT_EQ(raw.receive(5), std::string("\x02\x06\x03\r\n"));
        raw.send(std::string("\x06\x17PROG1   ") + std::string(64, 'L'));
        // "OK" is what comes back after the upload header and 64 bytes of body.
        EXPECT_EQ(raw.receive(2), "OK");
    }
    expectServed();
    EXPECT_TRUE(logged("discarded, not forwarded"));
    // The bus is held locked while its program memory and log are read.
    auto lock = bus.lock();
    EXPECT_TRUE(bus.controller(0).state<sim::ProgramMemory>().programs().empty());
    for (const auto& record : bus.log().records())
        EXPECT_EQ(record.raw.find("PROG1"), std::string::npos);
}

TEST_F(LinkServerTest, GarbageDropsOnlyThatClient) {
    startServer();
    // A fixed seed makes the random megabyte the same on every run.
    std::mt19937 random(7);
    std::string megabyte(1 << 20, '\0');
    for (char& c : megabyte)
        c = static_cast<char>(random());
    // There are three kinds of garbage: random bytes, a megabyte of one letter, and a command
    // followed by a NUL byte.
    const std::string cases[] = {megabyte, std::string(1 << 20, 'A'), std::string("IVR\0", 4)};
    for (const std::string& garbage : cases) {
        RawClient raw(server->port());
        ASSERT_TRUE(raw.connected);
        raw.send(garbage);
        EXPECT_EQ(raw.receive(1), ""); // closed without a reply
        expectServed();
    }
    auto lock = bus.lock();
    // Three records, one for each IVR sent by expectServed, so none of the garbage reached the
    // controller.
    EXPECT_EQ(bus.log().records().size(), 3u); // only the IVRs of the clients served
}

TEST_F(LinkServerTest, SilentControllerGetsNoReplyFrameAndTheServerGoesOn) {
    startServer();
    auto misbehaviour = bus.misbehaviour();
    misbehaviour.neverAnswer = true;
    bus.setMisbehaviour(misbehaviour);
    {
        Client client(server->port());
        // The server's 400 ms serial time-out ends well inside this 1500 ms. The client still
        // times out, which shows that the server sends no reply frame for a silent controller.
        client.link.timeoutMs = 1500;
        EXPECT_EQ(client.ask("IVR"), "<failed>");
        EXPECT_TRUE(client.link.timedOut);
    }
    misbehaviour.neverAnswer = false;
    bus.setMisbehaviour(misbehaviour);
    expectServed();
}

TEST_F(LinkServerTest, ClientOutsideTheAllowedBlocksIsClosedAndLogged) {
    LinkServerOptions options;
    std::string error;
    ASSERT_TRUE(options.allow.add("10.0.0.0/8", error));
    startServer(std::move(options));
    Client client(server->port());
    EXPECT_EQ(client.ask("IVR"), "<failed>");
    EXPECT_EQ(client.link.lastFailure(), LinkFailure::ConnectionLost);
    EXPECT_TRUE(logged("refused: not in 10.0.0.0/8"));
}

TEST_F(LinkServerTest, StalledUploadIsDroppedAfterItsLimit) {
    LinkServerOptions options;
    // A short stall limit, so the test needs to wait only well under its 5 s receive.
    options.uploadStall = milliseconds(200);
    startServer(std::move(options));
    RawClient raw(server->port());
    raw.send("SEND");
    ASSERT_EQ(raw.receive(5).size(), 5u);
    // The upload header is sent with no body, and nothing more follows, which makes it stall.
    raw.send("\x06\x17PROG1   ");
    EXPECT_EQ(raw.receive(2), "OK");
    EXPECT_EQ(raw.receive(1, milliseconds(5000)), ""); // the server closes it
    EXPECT_TRUE(logged("upload stalled"));
    expectServed();
}

} // namespace

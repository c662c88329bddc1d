/*
 * Drives SimServer from outside the way the program would, over its pseudo-terminal with a real
 * SerialPort and over a loopback TCP socket. Each test builds a SimBus with controllers, hands it
 * to a SimServer and calls start() before opening anything. The tests check four things. A frame
 * is answered only when the port is opened at the bus rate. The pty survives the client closing
 * and reopening it. The optional symlink names the pty and is removed with the server. The
 * closeAfterFrames misbehaviour drops the line or connection after the given number of frames.
 */
#include "sim_server.h"
#include "sim_test_helpers.h"

#include "link/serial_port.h"

#include <arpa/inet.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace quendal;
using namespace quendal::sim;
using namespace std::chrono;

namespace {

// Polls with 20 ms reads until ReplyComplete accepts the buffer, the line is reported lost or
// `limit` passes. An empty result means nothing arrived in time.
std::string readReply(Transport& transport, ControllerType type, milliseconds limit) {
    std::string received;
    const auto end = steady_clock::now() + limit;
    while (steady_clock::now() < end && !ReplyComplete(received, type))
        if (transport.read(received, milliseconds(20)).lost)
            break;
    return received;
}

// The failed open is reported with its message, but callers still ASSERT on the pointer because
// EXPECT does not stop the test.
std::unique_ptr<SerialPort> openPort(const std::string& path, const std::string& params) {
    SerialOpenError error;
    std::string message;
    auto port = SerialPort::open(path, params, error, message);
    EXPECT_TRUE(port) << message;
    return port;
}

// lineRate is the bus rate. wrongRate is the rate the port is opened at first, and the simulator
// must ignore frames sent at it.
struct RateCase {
    const char* name;
    int lineRate;
    int wrongRate;
};

class SimServerRate : public testing::TestWithParam<RateCase> {};

// The IVR sent at the wrong rate must get no reply within 300 ms and be logged as WrongRate. The
// same frame at the line rate is answered "STX ACK QRA1 ETX CR LF" and logged as Answered, in that
// order.
TEST_P(SimServerRate, HearsOnlyFramesAtItsOwnRate) {
    const RateCase& c = GetParam();
    SimBus bus(c.lineRate);
    bus.addController(ControllerType::QraWra, '0').versionText = "QRA1";
    SimServer server(bus, {});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    const std::string ivr = BuildFrame("IVR", ControllerType::QraWra, "0", false);

    {
        // The block scope closes this port before the second open at the right rate.
        auto port = openPort(server.ptyPath(), std::to_string(c.wrongRate) + ", n, 8, 1");
        ASSERT_TRUE(port);
        ASSERT_TRUE(port->write(ivr));
        EXPECT_EQ(readReply(*port, ControllerType::QraWra, milliseconds(300)), "");
    }
    {
        auto port = openPort(server.ptyPath(), std::to_string(c.lineRate) + ", n, 8, 1");
        ASSERT_TRUE(port);
        ASSERT_TRUE(port->write(ivr));
        EXPECT_EQ(readReply(*port, ControllerType::QraWra, milliseconds(3000)),
                  std::string("\x02\x06QRA1\x03\r\n"));
    }
    server.stop();
    const auto log = bus.log().records();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].fate, FrameFate::WrongRate);
    EXPECT_EQ(log[1].fate, FrameFate::Answered);
}

// 14400 and 28800 are not standard termios rates: they travel as BOTHER.
INSTANTIATE_TEST_SUITE_P(Rates, SimServerRate,
                         testing::Values(RateCase{"Line115200", 115200, 9600},
                                         RateCase{"Line28800", 28800, 14400},
                                         RateCase{"Line14400", 14400, 19200}),
                         [](const auto& p) { return std::string(p.param.name); });

// A port is opened, used and destroyed twice on one server, so the second round is answered only
// if the pty stays usable after the first close. The VKL reply "STX ACK 0 ETX" has no CR LF.
TEST(SimServerPty, LineSurvivesTheProgramClosingItsEnd) {
    SimBus bus;
    bus.addController(ControllerType::Vkl, '2');
    SimServer server(bus, {});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    for (int round = 0; round < 2; ++round) {
        auto port = openPort(server.ptyPath(), "115200, n, 8, 1");
        ASSERT_TRUE(port);
        port->write(BuildFrame("ITR", ControllerType::Vkl, "2", false));
        EXPECT_EQ(readReply(*port, ControllerType::Vkl, milliseconds(3000)), std::string("\x02\x06" "0\x03"))
            << "round " << round;
    }
}

TEST(SimServerPty, LinkNamesThePtyAndIsRemovedAtStop) {
    const auto link = std::filesystem::temp_directory_path() /
                      ("quendal-sim-link-" + std::to_string(::getpid()));
    SimBus bus;
    bus.addController(ControllerType::QraWra);
    {
        // The server lives in an inner scope, so its destruction must remove the link without an
        // explicit stop(), which is checked after the scope.
        SimServer server(bus, SimServerOptions{true, link.string(), std::nullopt});
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), server.ptyPath());
        auto port = openPort(link.string(), "115200, n, 8, 1");
        ASSERT_TRUE(port);
        port->write(BuildFrame("IVR", ControllerType::QraWra, "0", false));
        EXPECT_TRUE(ReplyComplete(readReply(*port, ControllerType::QraWra, milliseconds(3000)),
                                  ControllerType::QraWra));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

// With closeAfterFrames = 1 the first frame is still answered. Afterwards a read must report the
// line lost within 100 reads of 20 ms.
TEST(SimServerPty, CloseAfterFramesDropsTheLine) {
    SimBus bus;
    bus.addController(ControllerType::QraWra);
    bus.setMisbehaviour({.closeAfterFrames = 1});
    SimServer server(bus, {});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    auto port = openPort(server.ptyPath(), "115200, n, 8, 1");
    ASSERT_TRUE(port);
    port->write(BuildFrame("IVR", ControllerType::QraWra, "0", false));
    EXPECT_TRUE(ReplyComplete(readReply(*port, ControllerType::QraWra, milliseconds(3000)),
                              ControllerType::QraWra));
    std::string more;
    bool lost = false;
    for (int i = 0; i < 100 && !lost; ++i)
        lost = port->read(more, milliseconds(20)).lost;
    EXPECT_TRUE(lost);
}

// With closeAfterFrames = 2 the first two frames are answered. A third frame sent at once must
// yield no bytes at all before the line is reported lost.
TEST(SimServerPty, CloseAfterFramesAnswersNothingAfterTheLastReply) {
    SimBus bus;
    bus.addController(ControllerType::QraWra);
    bus.setMisbehaviour({.closeAfterFrames = 2});
    SimServer server(bus, {});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    auto port = openPort(server.ptyPath(), "115200, n, 8, 1");
    ASSERT_TRUE(port);
    const std::string ivr = BuildFrame("IVR", ControllerType::QraWra, "0", false);
    for (int reply = 1; reply <= 2; ++reply) {
        ASSERT_TRUE(port->write(ivr));
        ASSERT_TRUE(ReplyComplete(readReply(*port, ControllerType::QraWra, milliseconds(3000)),
                                  ControllerType::QraWra))
            << "reply " << reply;
    }
    // The program asks again at once, as a transfer does.
    port->write(ivr);
    std::string more;
    bool lost = false;
    for (int i = 0; i < 100 && !lost; ++i)
        lost = port->read(more, milliseconds(20)).lost;
    EXPECT_TRUE(lost);
    EXPECT_EQ(more, "");
}

// --- TCP, the direct Ethernet dialect ---

class TcpClient {
public:
    explicit TcpClient(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        timeval tv{0, 100'000};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~TcpClient() { ::close(m_fd); }
    bool connected() const { return m_connected; }
    void send(const std::string& bytes) { ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Reads until `terminator` ends the text, the peer closes or 3 s pass.
    std::string receive(char terminator, bool* closed = nullptr) {
        std::string out;
        const auto end = steady_clock::now() + seconds(3);
        // recv errors and timeouts (n < 0) are ignored, and the loop tries again until the
        // deadline.
        while (steady_clock::now() < end && (out.empty() || out.back() != terminator)) {
            char buf[256];
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            // recv returning 0 means the server closed the connection.
            if (n == 0) {
                if (closed)
                    *closed = true;
                break;
            }
            if (n > 0)
                out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

TEST(SimServerTcp, AnswersFramesAsOnTheSerialLine) {
    SimBus bus;
    SimController& controller = bus.addController(ControllerType::Vkl, '0');
    controller.versionText = "VKL1";
    controller.checksumMode = true;
    // A TCP option of 0 asks for a listener on a system-chosen port, which is read back through
    // tcpPort().
    SimServer server(bus, SimServerOptions{false, {}, 0});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    ASSERT_GT(server.tcpPort(), 0);

    TcpClient client(server.tcpPort());
    ASSERT_TRUE(client.connected());
    // The controller is in checksum mode, so a checksummed IVR gets the version text with ":5C".
    // An unchecksummed one gets NAK (0x15) with a checksum.
    client.send(BuildFrame("IVR", ControllerType::Vkl, "0", true));
    EXPECT_EQ(client.receive(ctl::ETX), std::string("\x02\x06VKL1:5C\x03"));
    client.send(BuildFrame("IVR", ControllerType::Vkl, "0", false));
    EXPECT_EQ(client.receive(ctl::ETX), std::string("\x02\x15:2F\x03"));
}

TEST(SimServerTcp, CloseAfterFramesEndsTheConnectionButKeepsListening) {
    SimBus bus;
    bus.addController(ControllerType::Vkl, '0');
    bus.setMisbehaviour({.closeAfterFrames = 1});
    SimServer server(bus, SimServerOptions{false, {}, 0});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    // Two rounds: after the server drops the first connection it must still accept a new one.
    for (int round = 0; round < 2; ++round) {
        TcpClient client(server.tcpPort());
        ASSERT_TRUE(client.connected());
        client.send(BuildFrame("IVR", ControllerType::Vkl, "0", false));
        EXPECT_TRUE(ReplyComplete(client.receive(ctl::ETX), ControllerType::Vkl));
        bool closed = false;
        // The terminator '\0' never ends the text, so this read stops only when the server closes
        // or 3 s pass.
        client.receive('\0', &closed);
        EXPECT_TRUE(closed) << "round " << round;
    }
}

} // namespace

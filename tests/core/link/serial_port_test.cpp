/*
 * Tests the serial port over a pseudo-terminal. The test plays the controller on the master side
 * while the port opens the slave path. It checks that bytes pass raw both ways, that reads wait
 * and return, that input can be purged, and that every supported rate can be set. It also checks
 * that a second open is refused as busy, that each failed open reports its own error kind, and
 * that the line is reported lost when the other end closes.
 */
#include "app/string_table.h"
#include "link/serial_line_speed.h"
#include "link/serial_port.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <termios.h>
#include <unistd.h>

using namespace quendal;
using namespace std::chrono_literals;

namespace {

// A pseudo-terminal pair; the test plays the controller on the master side.
struct Pty {
    int master = -1;
    std::string slavePath;

    // The slave must be granted and unlocked before its path can be opened by the port.
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        slavePath = ptsname(master);
    }
    // Closing the master is what makes the slave side see the line vanish.
    ~Pty() { close(master); }
};

std::unique_ptr<SerialPort> openPort(const std::string& path, const std::string& params,
                                     SerialOpenError& error, std::string& message) {
    return SerialPort::open(path, params, error, message);
}

TEST(SerialPort, TalksOverAPseudoTerminalInRawMode) {
    Pty pty;
    SerialOpenError error;
    std::string message;
    auto port = openPort(pty.slavePath, "115200, n, 8, 1", error, message);
    ASSERT_TRUE(port) << message;

    // Control bytes pass unchanged in both directions (raw mode, no CR/LF mapping, no echo).
    const std::string frame = "\x02" "0IVR\x03\r\n";
    // The frame holds control bytes and CR LF; the master must read them back exactly as written.
    ASSERT_TRUE(port->write(frame));
    char buf[64];
    const ssize_t n = read(pty.master, buf, sizeof buf);
    ASSERT_EQ(std::string(buf, static_cast<std::size_t>(n)), frame);

    const std::string reply = "\x02\x06" "VKL\x03\r\n";
    ASSERT_EQ(write(pty.master, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
    std::string got;
    // A read may return only part of the reply, appended to got, so the loop gathers pieces until
    // the whole reply is in. Each pass must bring at least one byte within the second.
    while (got.size() < reply.size()) {
        const auto r = port->read(got, 1000ms);
        ASSERT_FALSE(r.lost);
        ASSERT_GT(r.count, 0u);
    }
    EXPECT_EQ(got, reply);

    // Nothing waiting: read returns after the wait with nothing.
    std::string none;
    EXPECT_EQ(port->read(none, 20ms).count, 0u);

    // Purge drops what arrived unread.
    ASSERT_EQ(write(pty.master, "late", 4), 4);
    // The pause lets the four bytes reach the slave's input first. Otherwise the purge could run
    // before they arrive, and the read after it would see them.
    usleep(20000);
    EXPECT_TRUE(port->purgeInput());
    EXPECT_EQ(port->read(none, 20ms).count, 0u);
}

TEST(SerialPort, SetsEveryRateIncludingTheNonStandardOnes) {
    Pty pty;
    // 14400 and 28800 have no standard termios speed constant; lineSpeed reads back the rate
    // actually set on the descriptor.
    for (int baud : {9600, 14400, 19200, 28800, 38400, 57600, 115200}) {
        SerialOpenError error;
        std::string message;
        // Each pass opens a new port on the same slave. The previous one is destroyed at the end
        // of its iteration, so these opens are not refused as busy.
        auto port = openPort(pty.slavePath, std::to_string(baud) + ", n, 8, 1", error, message);
        ASSERT_TRUE(port) << message;
        EXPECT_EQ(lineSpeed(port->fd()), baud);
    }
}

TEST(SerialPort, SecondOpenOfTheSamePortIsRefusedAsBusy) {
    StringTable::instance().setLanguage(Language::English);
    Pty pty;
    SerialOpenError error;
    std::string message;
    auto first = openPort(pty.slavePath, "115200, n, 8, 1", error, message);
    ASSERT_TRUE(first);
    auto second = openPort(pty.slavePath, "115200, n, 8, 1", error, message);
    EXPECT_FALSE(second);
    EXPECT_EQ(error, SerialOpenError::Busy);
    // The message is checked in English, set above, for the words "in use".
    EXPECT_NE(message.find("in use"), std::string::npos);

    // Closing releases it for the next program.
    first.reset();
    // Once the first port is destroyed, the same path opens again.
    EXPECT_TRUE(openPort(pty.slavePath, "115200, n, 8, 1", error, message)) << message;
}

TEST(SerialPort, OpenFailuresSayWhatIsWrong) {
    const auto dir = std::filesystem::temp_directory_path() / ("qv-serial-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "plain") << "not a tty";

    struct Case {
        std::string path;
        std::string params;
        SerialOpenError error;
    };
    // A missing path gives NotFound and a regular file gives NotSerial. Bad settings give
    // BadParameters even though the device, /dev/null here, exists.
    for (const Case& c : {Case{"/dev/ttyQV-does-not-exist", "115200, n, 8, 1", SerialOpenError::NotFound},
                          Case{(dir / "plain").string(), "115200, n, 8, 1", SerialOpenError::NotSerial},
                          Case{"/dev/null", "fast", SerialOpenError::BadParameters}}) {
        SerialOpenError error;
        std::string message;
        EXPECT_FALSE(openPort(c.path, c.params, error, message)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_FALSE(message.empty());
    }
    std::filesystem::remove_all(dir);
}

TEST(SerialPort, VanishedLineIsReportedAsLost) {
    auto pty = std::make_unique<Pty>();
    SerialOpenError error;
    std::string message;
    auto port = openPort(pty->slavePath, "115200, n, 8, 1", error, message);
    ASSERT_TRUE(port);
    // Destroying the Pty closes the master.
    pty.reset(); // the other end goes away, as an unplugged adapter would
    std::string got;
    // A read on the vanished line reports it as lost, instead of timing out with a count of zero,
    // and leaves error text behind.
    const auto r = port->read(got, 200ms);
    EXPECT_TRUE(r.lost);
    EXPECT_FALSE(port->errorText().empty());
}

} // namespace

// quendal-cli through "quendal-cli serve": the serve process shares a
// simulated controller on a pseudo-terminal; the same commands run once over
// a serial line to a second, identical simulated controller and once through
// the server must give the same results. Then the server under faults.
#include "cli_over_pty.h"
#include "sim_bus.h"
#include "sim_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <regex>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace quendal;
using namespace quendal::cli;

namespace {

// Returns the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// "quendal-cli --port PTY ... serve --listen 127.0.0.1:0" as a process; a
// thread keeps reading its stderr (the log would otherwise fill the pipe and
// hold the server up) for the port and for the test to look at.
class ServeProcess {
public:
    // Forks a child that points stderr at the pipe and execs the command-line program on the given
    // pty and type, listening on an ephemeral loopback port. The parent starts the reader thread,
    // then polls the log up to 500 times at 10 ms, about 5 s, for the "listening on" line that
    // carries the port. If pipe fails or the line never shows, port stays empty, and the fixtures
    // assert on that.
    ServeProcess(const std::string& pty, const char* type) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        // In the child stderr becomes the pipe's write end, and both original ends are closed so
        // that only stderr holds the pipe.
        if (m_pid == 0) {
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<std::string> args{QUENDAL_CLI_EXECUTABLE,
                                          "--port",
                                          pty,
                                          "--type",
                                          type,
                                          "--timeout",
                                          "1000",
                                          "serve",
                                          "--listen",
                                          "127.0.0.1:0"};
            // execv wants a null-terminated array of mutable char pointers; they point into args,
            // which lives until execv replaces the process.
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // Appends each chunk under the mutex until end of file or a read error, so the test thread
        // can call log() at the same time. End of file comes once the child exits, because the
        // parent closed its write end just before.
        m_reader = std::thread([this, fd = fds[0]] {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
                std::lock_guard lock(m_mutex);
                m_log.append(buffer, static_cast<std::size_t>(n));
            }
            ::close(fd);
        });
        // With :0 the system picks the port, and the server prints it; capture group 1 is that
        // number.
        const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 500 && port.empty(); ++i) {
            std::smatch match;
            const std::string text = log();
            if (std::regex_search(text, match, listening))
                port = match[1];
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Kills a server that is still running with SIGKILL so a failed test leaves no process behind;
    // after stop m_pid is -1 and nothing more is sent.
    ~ServeProcess() {
        if (m_pid > 0)
            stop(SIGKILL);
    }
    // Sends `signal` and returns the exit status (-1 without a normal exit).
    int stop(int signal) {
        ::kill(m_pid, signal);
        // waitpid reaps the child first, so the reader sees end of file and join returns with the
        // whole log read.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        if (m_reader.joinable())
            m_reader.join();
        // Death by a signal gives -1, so a test that expects 0 after SIGTERM or SIGINT shows that
        // the server caught the signal and exited on its own.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Returns a copy, so callers search it without holding the lock.
    std::string log() {
        std::lock_guard lock(m_mutex);
        return m_log;
    }
    // Waits up to 3 s for `text` to appear in the log.
    bool logged(const std::string& text) {
        // 300 polls of 10 ms; true as soon as the text appears anywhere in the log read so far.
        for (int i = 0; i < 300; ++i) {
            if (log().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The listening port as decimal text; empty if the server never reported it.
    std::string port;

private:
    pid_t m_pid = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::string m_log;
};

// Exit status and stdout of one command-line run.
struct Outcome {
    int status;
    std::string out;
};

struct TypeCase {
    const char* name;
    ControllerType type;
};

// Two identical controllers: one on a serial line, one behind the server.
class CliThroughServer : public testing::TestWithParam<TypeCase> {
protected:
    // The controller at address '0' is added before the simulator starts, and the serve process
    // then opens that simulator's pty. Each side gets its own folder under root so that files
    // written by the two runs can be compared.
    void SetUp() override {
        sharedBus.addController(GetParam().type, '0');
        std::string error;
        ASSERT_TRUE(sharedSim.start(error)) << error;
        serve = std::make_unique<ServeProcess>(sharedSim.ptyPath(), GetParam().name);
        ASSERT_FALSE(serve->port.empty()) << serve->log();
        for (const char* side : {"serial", "server"})
            std::filesystem::create_directories(root / side);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Runs the command on both sides; paths name files in each side's folder.
    void both(std::vector<std::string> args, const std::vector<std::size_t>& pathArgs = {}) {
        // Index 0 is the direct serial run and index 1 the run through the server. The entries
        // named by pathArgs become paths in the side's folder; with pathArgs {2}, "program send
        // DEMO.apr" becomes "program send <root>/serial/DEMO.apr" for side 0. Both sides get
        // --type, the name and --yes in front. The server side also gets --server and --lang en,
        // and runs in a fresh CliApp whose status must be ExitOk.
        Outcome outcomes[2];
        for (int side = 0; side < 2; ++side) {
            const std::filesystem::path dir = root / (side == 0 ? "serial" : "server");
            std::vector<std::string> a = args;
            for (std::size_t at : pathArgs)
                a[at] = (dir / a[at]).string();
            a.insert(a.begin(), {"--type", GetParam().name, "--yes"});
            if (side == 0) {
                outcomes[0] = {direct.run(a), direct.out.str()};
                continue;
            }
            a.insert(a.begin(), {"--server", "127.0.0.1:" + serve->port, "--lang", "en"});
            std::ostringstream out, err;
            outcomes[1] = {CliApp(out, err).run(a), out.str()};
            EXPECT_EQ(outcomes[1].status, ExitOk) << a[a.size() > 6 ? 6 : 0] << ": " << err.str();
        }
        // Command and subcommand label any mismatch.
        const std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
        EXPECT_EQ(outcomes[0].status, outcomes[1].status) << shown;
        // Printed paths differ only in the side folder, so each side's folder is turned into <dir>
        // before the two stdouts are compared.
        EXPECT_EQ(strip(outcomes[0].out, "serial"), strip(outcomes[1].out, "server")) << shown;
    }
    std::string strip(std::string text, const std::string& side) const {
        const std::string dir = (root / side).string();
        for (auto at = text.find(dir); at != std::string::npos; at = text.find(dir))
            text.replace(at, dir.size(), "<dir>");
        return text;
    }
    std::string sideFile(const std::string& side, const std::string& name) const {
        return readFile(root / side / name);
    }

    // The process id in the name keeps separate test processes out of each other's folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qv-cli-serve-" + std::to_string(::getpid()));
    // The serial side: its own simulated controller of the same type, reached over its pty without
    // checksum.
    CliOverPty direct{GetParam().type, false};
    sim::SimBus sharedBus{115200};
    // The controller behind the server; the serve process opens this simulator's pty.
    sim::SimServer sharedSim{sharedBus, {}};
    std::unique_ptr<ServeProcess> serve;
};

// Each side writes the same 40-line program, from "MA 0" to "MA 3900". Then it is sent, listed,
// received into the side folder, the parameter and register sets are received and sent back, and
// the program is deleted; files from both sides must be equal byte for byte. SIGTERM must end the
// server with status 0 and a "serve: stopped" log line.
TEST_P(CliThroughServer, TransfersGiveTheSameResultsAsOverTheSerialLine) {
    for (const char* side : {"serial", "server"}) {
        std::ofstream program(root / side / "DEMO.apr");
        for (int i = 0; i < 40; ++i)
            program << "MA " << i * 100 << "\r\n";
    }
    both({"program", "send", "DEMO.apr", "--name", "DEMO"}, {2});
    both({"program", "list"});
    both({"program", "receive", "DEMO", "--out", "."}, {4});
    EXPECT_FALSE(sideFile("server", "DEMO.apr").empty());
    EXPECT_EQ(sideFile("serial", "DEMO.apr"), sideFile("server", "DEMO.apr"));
    both({"parameters", "receive", "--out", "set.apa"}, {3});
    both({"parameters", "send", "set.apa"}, {2});
    both({"registers", "receive", "--out", "set.are"}, {3});
    both({"registers", "send", "set.are"}, {2});
    EXPECT_EQ(sideFile("serial", "set.apa"), sideFile("server", "set.apa"));
    EXPECT_EQ(sideFile("serial", "set.are"), sideFile("server", "set.are"));
    both({"program", "delete", "DEMO", "--out", "."}, {4});
    both({"program", "list"});
    EXPECT_EQ(serve->stop(SIGTERM), 0);
    EXPECT_NE(serve->log().find("serve: stopped"), std::string::npos) << serve->log();
}

INSTANTIATE_TEST_SUITE_P(Types, CliThroughServer,
                         testing::Values(TypeCase{"qra", ControllerType::QraWra},
                                         TypeCase{"vkl", ControllerType::Vkl}),
                         [](const auto& p) { return std::string(p.param.name); });

// A plain TCP connection to the server on loopback, without the command-line program, so a test
// can hold a connection open or send any bytes; port is the decimal text taken from the server
// log.
int rawConnect(const std::string& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(std::stoi(port)));
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    return fd;
}

// The serve process under faults; after each the next client is served.
class ServeFaults : public testing::Test {
protected:
    void SetUp() override {
        // A fixed version text lets expectServed check the exact answer.
        bus.addController(ControllerType::Vkl, '0').versionText = "VKL 4.20";
        std::string error;
        ASSERT_TRUE(sim.start(error)) << error;
        serve = std::make_unique<ServeProcess>(sim.ptyPath(), "vkl");
        ASSERT_FALSE(serve->port.empty()) << serve->log();
    }
    // Puts the server address, the type, a 2500 ms timeout and English messages in front; err is a
    // fixture member, so tests read its messages after the call.
    Outcome client(std::vector<std::string> args = {"send", "IVR"}) {
        args.insert(args.begin(), {"--server", "127.0.0.1:" + serve->port, "--type", "vkl",
                                   "--timeout", "2500", "--lang", "en"});
        std::ostringstream out;
        CliApp app(out, err);
        return {app.run(args), out.str()};
    }
    // Shows that the server still serves: a fresh send IVR must get the ACK with the fixed version
    // text.
    void expectServed() {
        const Outcome next = client();
        EXPECT_EQ(next.status, ExitOk) << err.str() << serve->log();
        EXPECT_EQ(next.out, "<ACK> VKL 4.20\n");
    }

    sim::SimBus bus{115200};
    sim::SimServer sim{bus, {}};
    std::unique_ptr<ServeProcess> serve;
    std::ostringstream err;
};

// While a raw connection holds the server, a second client is turned away at once: it sees the
// connection closed, exits with ExitLinkFailed, and the server logs the refusal. After the first
// connection closes, the next client is served.
TEST_F(ServeFaults, SecondClientLearnsAtOnceThatTheServerIsBusy) {
    const int first = rawConnect(serve->port);
    ASSERT_TRUE(serve->logged("connected"));
    const Outcome second = client();
    EXPECT_EQ(second.status, ExitLinkFailed);
    EXPECT_NE(err.str().find("closed the connection"), std::string::npos) << err.str();
    EXPECT_TRUE(serve->logged("refused: busy"));
    ::close(first);
    expectServed();
}

// A client starts an upload with SEND, waits for the 5-byte reply, sends part of a program frame
// and closes; the server logs the data as discarded. Then a megabyte of pseudo-random bytes from a
// fixed seed is sent; it is logged as not a command. After each, a normal client is served.
TEST_F(ServeFaults, ClientClosingMidUploadOrSendingRandomBytesIsDropped) {
    {
        const int fd = rawConnect(serve->port);
        ::send(fd, "SEND", 4, MSG_NOSIGNAL);
        char ack[5];
        ASSERT_EQ(::recv(fd, ack, sizeof ack, MSG_WAITALL), 5);
        ::send(fd,
               "\x17"
               "DEMO    MA 1\r",
               13, MSG_NOSIGNAL);
        ::close(fd);
    }
    expectServed();
    EXPECT_TRUE(serve->logged("discarded, not forwarded")) << serve->log();
    {
        std::mt19937 random(11);
        std::string megabyte(1 << 20, '\0');
        for (char& c : megabyte)
            c = static_cast<char>(random());
        const int fd = rawConnect(serve->port);
        ::send(fd, megabyte.data(), megabyte.size(), MSG_NOSIGNAL);
        ::close(fd);
    }
    expectServed();
    EXPECT_TRUE(serve->logged("not a command")) << serve->log();
}

// With the controller silent, the client times out with ExitLinkFailed; once answers are back, the
// same server serves again, and SIGINT ends it with status 0.
TEST_F(ServeFaults, SilentControllerTimesTheClientOutAndTheServerGoesOn) {
    auto misbehaviour = bus.misbehaviour();
    misbehaviour.neverAnswer = true;
    bus.setMisbehaviour(misbehaviour);
    EXPECT_EQ(client().status, ExitLinkFailed);
    misbehaviour.neverAnswer = false;
    bus.setMisbehaviour(misbehaviour);
    expectServed();
    EXPECT_EQ(serve->stop(SIGINT), 0);
}

} // namespace

namespace {

// --ethernet reaches the simulated VKL controller's own TCP service, with
// the same frames (checksum on) as a serial line.
TEST(CliEthernet, SendsOverTheDirectConnection) {
    sim::SimBus bus;
    auto& controller = bus.addController(ControllerType::Vkl, '0');
    // The controller insists on checksums, so the command line must pass --checksum for the IVR
    // frame to be answered.
    controller.checksumMode = true;
    controller.versionText = "VKL 4.20";
    sim::SimServer server(bus, {false, "", 0});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    std::ostringstream out, err;
    const std::string at = "127.0.0.1:" + std::to_string(server.tcpPort());
    EXPECT_EQ(
        CliApp(out, err).run({"--ethernet", at, "--type", "vkl", "--checksum", "send", "IVR"}),
        ExitOk)
        << err.str();
    EXPECT_EQ(out.str(), "<ACK> VKL 4.20\n");
}

TEST(CliEthernet, TransportOptionsAreExclusiveAndCheckedBeforeConnecting) {
    // Each must fail with ExitUsage before any connection: --port together with --server, a server
    // address without a port, no transport at all, and a port beyond 65535.
    const std::vector<std::string> cases[] = {
        {"--port", "/dev/null", "--server", "127.0.0.1:8000", "send", "IVR"},
        {"--server", "127.0.0.1", "send", "IVR"},
        {"send", "IVR"},
        {"--ethernet", "127.0.0.1:99999", "info"},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(CliApp(out, err).run(args), ExitUsage) << args[1];
    }
}

TEST(CliEthernet, RefusedConnectionIsALinkFailureWithItsReason) {
    // The probe simulator is opened only to get a free TCP port and is destroyed at the end of the
    // block, so nothing listens there when the client connects and the connection is refused.
    int port = 0;
    {
        sim::SimBus spare;
        sim::SimServer probe(spare, {false, "", 0});
        std::string error;
        ASSERT_TRUE(probe.open(error));
        port = probe.tcpPort();
    }
    std::ostringstream out, err;
    EXPECT_EQ(CliApp(out, err).run({"--server", "127.0.0.1:" + std::to_string(port), "--type",
                                    "vkl", "--lang", "en", "send", "IVR"}),
              ExitLinkFailed);
    EXPECT_NE(err.str().find("The attempt to connect was forcefully rejected."), std::string::npos)
        << err.str();
}

} // namespace

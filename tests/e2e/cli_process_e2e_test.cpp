// The quendal-cli and quendal-sim executables themselves: what main() returns
// and prints, with no display and no port.
#include "sim_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs `program args...` without DISPLAY or WAYLAND_DISPLAY, stdin from `input`.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const fs::path& input = "/dev/null") {
    const fs::path base =
        fs::temp_directory_path() / ("qv_cli_process_" + std::to_string(::getpid()));
    const fs::path outPath = base.string() + ".out";
    const fs::path errPath = base.string() + ".err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0)
            ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProcessResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}

const std::string kCli = QUENDAL_CLI_EXECUTABLE;

TEST(ProgramVersion, CliAndSimPrintVersionAndBuildWithoutAPort) {
    for (const auto& [program, name] : std::vector<std::pair<std::string, std::string>>{
             {kCli, "quendal-cli"}, {quendal::test::SimProcess::executable(), "quendal-sim"}}) {
        // --port of a device that is not there: nothing may be opened.
        const auto r = runProgram(program, {"--version", "--port", "/dev/ttyQV-missing"});
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_TRUE(
            std::regex_match(r.out, std::regex(name + " [0-9]+\\.[0-9]+\\.[0-9]+ \\(.+\\)\n")))
            << r.out;
        EXPECT_EQ(r.out.find(std::string("(") + ")"), std::string::npos) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

// main() hands on CliApp's exit status; usage errors go to stderr only.
TEST(CliProcess, ExitStatusesOfMain) {
    struct Case {
        std::vector<std::string> args;
        int status;
        bool output; // something on stdout
    };
    for (const Case& c : std::vector<Case>{
             {{"--help"}, 0, true},
             {{"program", "send", "--help"}, 0, true},
             {{}, 64, false},
             {{"frobnicate"}, 64, false},
             {{"--timeout", "x", "info", "--port", "/dev/ttyQV-missing"}, 64, false},
             {{"info", "--port", "/dev/ttyQV-missing"}, 2, false},
         }) {
        const auto r = runProgram(kCli, c.args);
        EXPECT_EQ(r.status, c.status) << testing::PrintToString(c.args) << r.err;
        EXPECT_EQ(!r.out.empty(), c.output) << r.out;
        EXPECT_EQ(r.err.empty(), c.status == 0) << r.err;
    }
}

} // namespace

namespace {

// With stderr not a terminal (a file, as in a script or a pipe) a long
// transfer draws no progress: stderr stays free of bars and carriage returns.
TEST(CliProcess, NoProgressWhenStderrIsNoTerminal) {
    quendal::test::SimProcess sim({"--type", "vkl"});
    ASSERT_TRUE(sim.started());
    const fs::path file =
        fs::temp_directory_path() / ("qv_cli_progress_" + std::to_string(::getpid()) + ".are");
    const auto r = runProgram(kCli, {"--port", sim.firstLine(), "--type", "vkl", "--lang", "en",
                                     "registers", "receive", "--out", file.string()});
    fs::remove(file);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_NE(r.out.find("All registers received"), std::string::npos) << r.out;
}

} // namespace

namespace {

// The password reaches the controller through a pipe-like standard input and
// shows nowhere: not in the arguments, not in what either program prints.
TEST(CliProcess, PasswordFromStandardInputUnlocksTheSimulatedController) {
    const fs::path base =
        fs::temp_directory_path() / ("qv_cli_password_" + std::to_string(::getpid()));
    const fs::path secretFile = base.string() + ".pw";
    std::ofstream(secretFile) << "Kx7-qz\n";
    quendal::test::SimProcess sim(
        {"--type", "qra", "--password-file", secretFile.string(), "--protect", "registers"});
    ASSERT_TRUE(sim.started());
    const std::vector<std::string> cli{"--port", sim.firstLine(), "--type", "qra", "--lang", "en"};
    const auto with = [&cli](std::vector<std::string> args) {
        args.insert(args.begin(), cli.begin(), cli.end());
        return args;
    };
    EXPECT_EQ(runProgram(kCli, with({"registers", "clear", "--yes"})).status, 1);
    const auto entered =
        runProgram(kCli, with({"password", "enter", "--password-stdin"}), secretFile);
    EXPECT_EQ(entered.status, 0) << entered.err;
    EXPECT_EQ(entered.out, "enabled: yes\nprotected: registers\n");
    EXPECT_EQ(entered.out.find("Kx7"), std::string::npos);
    EXPECT_EQ(entered.err.find("Kx7"), std::string::npos);
    EXPECT_EQ(runProgram(kCli, with({"registers", "clear", "--yes"})).status, 0);
    // Without --password-stdin and no terminal there is nothing to read it from.
    EXPECT_EQ(runProgram(kCli, with({"password", "enter"}), secretFile).status, 64);
    fs::remove(secretFile);
}

} // namespace

namespace {

// Typed on a terminal, the password is not echoed: quendal-cli reads it from
// a pseudo-terminal whose other side sees only the line end come back.
TEST(CliProcess, PasswordTypedOnATerminalIsNotEchoed) {
    quendal::test::SimProcess sim({"--type", "vkl"});
    ASSERT_TRUE(sim.started());
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    const fs::path errPath =
        fs::temp_directory_path() / ("qv_cli_tty_" + std::to_string(::getpid()) + ".err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int tty = ::open(slave.c_str(), O_RDWR);
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (tty < 0 || out < 0 || err < 0)
            ::_exit(127);
        ::dup2(tty, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execl(kCli.c_str(), kCli.c_str(), "--port", sim.firstLine().c_str(), "--type", "vkl",
                "password", "enter", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // Typing before the prompt would meet echo still on (and be flushed).
    for (int i = 0; i < 500 && readAll(errPath).find("Password:") == std::string::npos; ++i)
        ::usleep(10'000);
    ASSERT_NE(readAll(errPath).find("Password:"), std::string::npos);
    const std::string typed = "Zq8vw\n";
    ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readAll(errPath);
    std::string echoed;
    char buffer[256];
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        echoed.append(buffer, static_cast<std::size_t>(n));
    ::close(master);
    fs::remove(errPath);
    EXPECT_EQ(echoed.find("Zq8vw"), std::string::npos) << echoed;
    EXPECT_NE(echoed.find('\n'), std::string::npos) << "the line end is echoed";
}

} // namespace

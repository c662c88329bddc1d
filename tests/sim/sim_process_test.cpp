// quendal-sim started as a process, the way demos and end-to-end tests use it.
#include "link/controller_link.h"
#include "scripted_operator.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace quendal;

namespace {

// A running quendal-sim with its stdout on a pipe.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args) {
        args.insert(args.begin(), QUENDAL_SIM_EXECUTABLE);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }
    ~SimProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }

    // One line of stdout, waiting up to 5 s.
    std::string line() {
        std::string text;
        char c = 0;
        while (true) {
            pollfd pfd{m_out, POLLIN, 0};
            if (::poll(&pfd, 1, 5000) <= 0 || ::read(m_out, &c, 1) != 1 || c == '\n')
                return text;
            text += c;
        }
    }

    // Exit status after `signal` (0: just wait), -1 if it did not end normally.
    int finish(int signal) {
        if (signal)
            ::kill(m_pid, signal);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

TEST(SimProcess, ServesOnThePrintedPtyAndEndsCleanlyOnSigterm) {
    const auto link = std::filesystem::temp_directory_path() /
                      ("quendal-sim-proc-" + std::to_string(::getpid()));
    SimProcess sim({"--type", "vkl", "--address", "4", "--checksum", "--version-text", "VKL proc",
                    "--link", link.string()});
    const std::string path = sim.line();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), path);

    quendal::test::ScriptedOperator op;
    ControllerLink controllerLink(op);
    controllerLink.controllerType = ControllerType::Vkl;
    controllerLink.addressPrefix = "4";
    controllerLink.checksumOn = true;
    ASSERT_TRUE(controllerLink.TogglePort(link.string(), "115200, n, 8, 1"))
        << controllerLink.lastOpenError();
    std::string reply;
    ASSERT_TRUE(controllerLink.SendCommand("IVR", reply, true));
    EXPECT_EQ(reply, "VKL proc");
    controllerLink.TogglePort(link.string(), "");

    EXPECT_EQ(sim.finish(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(SimProcess, PrintsTheTcpPortItListensOn) {
    SimProcess sim({"--tcp", "0"});
    EXPECT_FALSE(sim.line().empty());
    const std::string tcp = sim.line();
    ASSERT_EQ(tcp.rfind("tcp ", 0), 0u) << tcp;
    EXPECT_GT(std::stoi(tcp.substr(4)), 0);
    EXPECT_EQ(sim.finish(SIGINT), 0);
}

TEST(SimProcess, ArgumentErrorsExitWithUsage) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--type", "xyz"}, {"--baud"}, {"--address", "G"}, {"--bogus"}, {"--type", "prq", "--checksum"}}) {
        SimProcess sim(args);
        EXPECT_EQ(sim.finish(0), 64) << args[0];
    }
}

} // namespace

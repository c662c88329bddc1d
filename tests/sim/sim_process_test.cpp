// quendal-sim started as a process, the way demos and end-to-end tests use it.
#include "link/controller_link.h"
#include "scripted_operator.h"
#include "sim_process.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quendal;
using quendal::test::SimProcess;

namespace {

// The pid in the link and log names keeps concurrent test processes apart. The log is removed
// first, so the single-record check below sees only this run's traffic.
TEST(SimProcess, ServesOnThePrintedPtyAndEndsCleanlyOnSigterm) {
    const auto link = std::filesystem::temp_directory_path() /
                      ("quendal-sim-proc-" + std::to_string(::getpid()));
    const auto log = std::filesystem::temp_directory_path() /
                     ("quendal-sim-proc-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(log);
    SimProcess sim({"--type", "vkl", "--address", "4", "--checksum", "--version-text", "VKL proc",
                    "--link", link.string(), "--log", log.string()});
    // firstLine() is the pty path the simulator prints, and the --link symlink must point at
    // exactly that path.
    const std::string path = sim.firstLine();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), path);

    quendal::test::ScriptedOperator op;
    ControllerLink controllerLink(op);
    controllerLink.controllerType = ControllerType::Vkl;
    controllerLink.addressPrefix = "4";
    controllerLink.checksumOn = true;
    // The link is set up to match the simulator's flags (VKL, address 4, checksum) and is opened
    // through the symlink, not the printed path.
    ASSERT_TRUE(controllerLink.TogglePort(link.string(), "115200, n, 8, 1"))
        << controllerLink.lastOpenError();
    std::string reply;
    ASSERT_TRUE(controllerLink.SendCommand("IVR", reply, true));
    EXPECT_EQ(reply, "VKL proc");
    // Toggling the open port a second time closes it before the simulator is signalled.
    controllerLink.TogglePort(link.string(), "");

    // After SIGTERM the process must exit 0 and remove its symlink. The log then holds exactly one
    // tab-separated record: sent frame, controller, fate and reply.
    EXPECT_EQ(sim.finish(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    std::ifstream in(log);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "<STX>4IVR:43<ETX>\tcontroller 0\tanswered\t<STX><ACK>VKL proc:43<ETX>");
    EXPECT_FALSE(std::getline(in, line));
    std::filesystem::remove(log);
}

TEST(SimProcess, PrintsTheTcpPortItListensOn) {
    // Port 0 lets the system pick a free port, which the simulator prints as "tcp <n>" on a later
    // line.
    SimProcess sim({"--tcp", "0"});
    EXPECT_TRUE(sim.started());
    const std::string tcp = sim.nextLine();
    ASSERT_EQ(tcp.rfind("tcp ", 0), 0u) << tcp;
    EXPECT_GT(std::stoi(tcp.substr(4)), 0);
    EXPECT_EQ(sim.finish(SIGINT), 0);
}

TEST(SimProcess, ArgumentErrorsExitWithUsage) {
    // Argument parsing rejects every one of these lists, so each process exits with status 64
    // without any signal being needed.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--type", "xyz"}, {"--baud"}, {"--address", "G"}, {"--bogus"}, {"--type", "prq", "--checksum"}}) {
        SimProcess sim(args);
        EXPECT_EQ(sim.finish(0), 64) << args[0];
    }
}

} // namespace

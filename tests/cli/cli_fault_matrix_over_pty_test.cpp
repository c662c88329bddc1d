// Every quendal-cli command that talks to a controller, against a simulated
// controller on a real pseudo-terminal that lets the line down in each way
// an operator meets: it falls silent, refuses everything, drops the line. The
// command ends, exits 2 (1 for a refusal) naming the cause, and leaves the
// user's files as they were. Size: 7 commands x 6 faults (silent and dropped
// each after the 1st and the 3rd reply, a sample of the positions; NAK to
// everything; noise before every reply) = 42 runs, time-out 400 ms. A fault
// placed after the end of a short exchange must leave it a success.
#include "cli_over_pty.h"
#include "program_memory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace quendal;
using namespace quendal::cli;
namespace fs = std::filesystem;

namespace {

enum class Fault { SilentAfter, NakAll, Garbage, DropAfter };

struct FaultCase {
    const char* name;
    Fault fault;
    int afterReplies;
};

struct CommandCase {
    const char* name;
    std::vector<std::string> args; // OUT: an existing file of the user's; FILE: a program file
};

const std::vector<CommandCase> kCommands{
    {"Info", {"info"}},
    {"ProgramList", {"program", "list"}},
    {"ProgramReceive", {"program", "receive", "A", "--out", "OUTDIR"}},
    {"ProgramSend", {"program", "send", "FILE", "--overwrite", "--out", "OUTDIR"}},
    {"ParametersReceive", {"parameters", "receive", "--out", "OUT"}},
    {"RegistersReceive", {"registers", "receive", "--out", "OUT"}},
    {"Autorun", {"autorun"}},
};

const std::vector<FaultCase> kFaults{
    {"SilentAfter1", Fault::SilentAfter, 1},
    {"SilentAfter3", Fault::SilentAfter, 3},
    {"DropAfter1", Fault::DropAfter, 1},
    {"DropAfter3", Fault::DropAfter, 3},
    {"NakAll", Fault::NakAll, 0},
    {"Garbage", Fault::Garbage, 0},
};

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CliFaultMatrix : public testing::TestWithParam<std::tuple<CommandCase, FaultCase>> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qv-cli-faults-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(dir);
        fs::create_directories(dir / "outdir");
        std::ofstream(dir / "outdir" / "A.apr", std::ios::binary) << "OLD\r\n";
        std::ofstream(dir / "out", std::ios::binary) << "OLD\r\n";
        std::ofstream(dir / "A.apr", std::ios::binary) << "MA 1\r\nMA 2\r\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(CliFaultMatrix, EndsWithTheRightStatusAndKeepsTheUsersFiles) {
    const auto& [command, fault] = GetParam();
    CliOverPty sim(ControllerType::Vkl, false);
    {
        auto lock = sim.bus.lock();
        auto& memory = sim.bus.controller(0).state<sim::ProgramMemory>();
        memory.store("A", {"MA 0"});
        memory.store("B", {"MA 3"});
        sim::SimMisbehaviour m;
        m.nakEverything = fault.fault == Fault::NakAll;
        m.garbageBytes = fault.fault == Fault::Garbage ? 20 : 0;
        m.closeAfterFrames = fault.fault == Fault::DropAfter ? fault.afterReplies : 0;
        sim.bus.setMisbehaviour(m);
    }
    if (fault.fault == Fault::SilentAfter) {
        auto heard = std::make_shared<int>(0);
        const int after = fault.afterReplies;
        sim.bus.commands().addInterceptor(
            [&bus = sim.bus, heard, after](const sim::SimCommand&) -> std::optional<sim::SimReply> {
                if (++*heard > after) {
                    auto m = bus.misbehaviour();
                    m.neverAnswer = true;
                    bus.setMisbehaviour(m);
                }
                return std::nullopt;
            });
    }
    std::vector<std::string> args{"--type", "vkl", "--timeout", "400"};
    for (std::string a : command.args) {
        if (a == "OUT")
            a = (dir / "out").string();
        else if (a == "OUTDIR")
            a = (dir / "outdir").string();
        else if (a == "FILE")
            a = (dir / "A.apr").string();
        args.push_back(a);
    }
    const auto started = std::chrono::steady_clock::now();
    const int status = sim.run(args);
    const auto took = std::chrono::steady_clock::now() - started;
    // A hang guard, far above the time-out: not a measure of speed.
    EXPECT_LT(took, std::chrono::seconds(20));

    const std::string err = sim.err.str();
    // An exchange of no more frames than the fault waits for is not hit by it.
    const bool hit = fault.afterReplies == 0 ||
                     static_cast<int>(sim.bus.log().records().size()) > fault.afterReplies;
    switch (hit ? fault.fault : Fault::Garbage) {
    case Fault::SilentAfter:
        EXPECT_EQ(status, ExitLinkFailed) << err;
        EXPECT_NE(err.find("TIMEOUT"), std::string::npos) << err;
        break;
    case Fault::DropAfter:
        EXPECT_EQ(status, ExitLinkFailed) << err;
        EXPECT_NE(err.find("lost"), std::string::npos) << err;
        break;
    case Fault::NakAll:
        EXPECT_EQ(status, ExitRefused) << err;
        break;
    case Fault::Garbage:
        EXPECT_EQ(status, ExitOk) << err;
        break;
    }
    // The user's files: untouched after a failure, complete after a success.
    if (status != ExitOk) {
        EXPECT_EQ(contents(dir / "out"), "OLD\r\n");
        EXPECT_EQ(contents(dir / "outdir" / "A.apr"), "OLD\r\n");
    }
    EXPECT_EQ(contents(dir / "A.apr"), "MA 1\r\nMA 2\r\n");
    std::size_t leftovers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        leftovers += entry.path().filename().string().rfind(".", 0) == 0 ? 1 : 0;
    EXPECT_EQ(leftovers, 0u) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(CommandsTimesFaults, CliFaultMatrix,
                         testing::Combine(testing::ValuesIn(kCommands), testing::ValuesIn(kFaults)),
                         [](const testing::TestParamInfo<std::tuple<CommandCase, FaultCase>>& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

} // namespace

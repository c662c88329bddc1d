// Every quendal-cli command that talks to a controller, against a simulated
// controller on a real pseudo-terminal that lets the line down in each way an
// operator meets: it falls silent, refuses everything, sends noise, trickles
// its replies, drops the line (as an unplugged USB adapter). The command ends,
// exits 2 (1 for a refusal) naming the cause, leaves the port free and no
// process behind, and leaves the user's files as they were (a new file only
// complete). A fault placed after the end of a short exchange leaves it a
// success. Size: 25 commands x 10 faults = 250 runs, time-out 400 ms.
#include "cli_over_pty.h"
#include "program_memory.h"
#include "transfer/program_source.h"

#include <gtest/gtest.h>

#include <sys/file.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <unistd.h>

using namespace quendal;
using namespace quendal::cli;
namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutMs = 400;
// Replies trickle one byte per 20 ms, for the first few replies: over a whole
// register bank (1000 replies) it would take minutes.
constexpr auto kTrickle = std::chrono::milliseconds(20);
constexpr int kTrickledReplies = 4;

enum class Fault { SilentAfter, NakAll, Garbage, DropAfter, Trickle, DropAtPercent };

struct FaultCase {
    std::string name;
    Fault fault;
    // Replies before the fault (SilentAfter, DropAfter), or a percentage of the exchange.
    int after = 0;
};

void PrintTo(const FaultCase& fault, std::ostream* os) {
    *os << fault.name;
}

struct CommandCase {
    const char* name;
    const char* type;
    // OUT: an existing file of the user's; OUTDIR: a folder of the user's;
    // FILE / APA / ARE: a program, parameter and register file to send.
    std::vector<std::string> args;
    const char* refusalSaid = "refused"; // what it says when the controller refuses
};

void PrintTo(const CommandCase& command, std::ostream* os) {
    *os << command.name;
}

const std::vector<CommandCase> kCommands{
    {"Send", "vkl", {"send", "IVR", "S"}, "<NAK>"},
    {"Info", "vkl", {"info"}},
    {"Search", "vkl", {"search"}, "No controller found"},
    {"Reset", "vkl", {"--yes", "reset"}},
    {"ProgramList", "vkl", {"program", "list"}},
    // A program request refused reads as "no such program", as the protocol has it.
    {"ProgramReceive", "vkl", {"program", "receive", "A", "--out", "OUTDIR"}, "does not exist"},
    {"ProgramSend",
     "vkl",
     {"program", "send", "FILE", "--overwrite", "--out", "OUTDIR"},
     "Status = NAK"},
    {"ProgramDelete",
     "vkl",
     {"--yes", "program", "delete", "B", "--out", "OUTDIR"},
     "does not exist"},
    {"Autorun", "vkl", {"autorun"}},
    {"Run", "vkl", {"run", "FILE"}, "Status = NAK"},
    {"ParametersSend", "vkl", {"parameters", "send", "APA"}},
    {"ParametersReceive", "vkl", {"parameters", "receive", "--out", "OUT"}},
    {"RegistersSend", "vkl", {"registers", "send", "ARE"}},
    {"RegistersReceive", "vkl", {"registers", "receive", "--out", "OUT"}},
    {"RegistersClear", "vkl", {"--yes", "registers", "clear"}},
    {"Position", "vkl", {"position"}},
    {"Move", "vkl", {"move", "1", "100"}},
    {"Reference", "vkl", {"reference", "1", "plus"}},
    {"Stop", "vkl", {"stop"}},
    {"Frequency", "vkl", {"frequency", "1", "2000"}},
    {"Io", "vkl", {"io"}},
    {"Output", "vkl", {"output", "1", "on"}},
    {"Status", "vkl", {"status"}},
    {"CardList", "prq", {"card", "list"}},
    {"CardSend", "prq", {"card", "send", "program", "FILE", "--name", "CP1", "--out", "OUTDIR"}},
};

// The fixed faults, then the line dropped at three points of the exchange,
// one in each third, drawn from a fixed sequence so a failure reproduces
// (the point is in the test's name).
std::vector<FaultCase> faultCases() {
    std::vector<FaultCase> faults{
        {"SilentAfter1", Fault::SilentAfter, 1},
        {"SilentAfter3", Fault::SilentAfter, 3},
        {"DropAfter1", Fault::DropAfter, 1},
        {"DropAfter3", Fault::DropAfter, 3},
        {"NakAll", Fault::NakAll},
        {"Garbage", Fault::Garbage},
        {"Trickle20ms", Fault::Trickle},
    };
    std::minstd_rand points(13);
    for (int third = 0; third < 3; ++third) {
        const int percent = third * 33 + 1 + static_cast<int>(points() % 32);
        faults.push_back(
            {"DropAt" + std::to_string(percent) + "Percent", Fault::DropAtPercent, percent});
    }
    return faults;
}

const std::vector<FaultCase> kFaults = faultCases();

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every regular file below `dir` with its contents.
std::map<fs::path, std::string> filesBelow(const fs::path& dir) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path()] = contents(entry.path());
    return files;
}

// Children of this process (the command runs in it): none may be left.
std::vector<std::string> childProcesses() {
    std::vector<std::string> children;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        for (std::string pid; in >> pid;)
            children.push_back(pid);
    }
    return children;
}

// Descriptors of this process that refer to `device`.
int descriptorsOn(const std::string& device) {
    std::error_code ec;
    const auto target = fs::canonical(device, ec);
    if (ec)
        return 0;
    int count = 0;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        const auto points = fs::read_symlink(fd.path(), ec);
        count += !ec && points == target;
    }
    return count;
}

// Whether another program could take the port now: its lock is free.
bool portLockFree(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true; // the line is gone (dropped): nothing holds it
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

class CliFaultMatrix : public testing::TestWithParam<std::tuple<CommandCase, FaultCase>> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qv-cli-faults-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(dir);
        prepare(dir);
        // "run" saves programs it could not put back in the working folder.
        home = fs::current_path();
        fs::current_path(dir / "work");
    }
    void TearDown() override {
        fs::current_path(home);
        fs::remove_all(dir);
    }

    static void prepare(const fs::path& at) {
        fs::create_directories(at / "outdir");
        fs::create_directories(at / "work");
        std::ofstream(at / "outdir" / "A.apr", std::ios::binary) << "OLD\r\n";
        std::ofstream(at / "out", std::ios::binary) << "OLD\r\n";
        std::ofstream(at / "A.apr", std::ios::binary) << "MA 1\r\nMA 2\r\n";
        std::ofstream(at / "set.are", std::ios::binary) << "1\r\n2\r\n3\r\n";
        std::ofstream apa(at / "set.apa", std::ios::binary);
        apa << "100\r\n200\r\n300\r\n";
        for (int p = 1; p <= 49; ++p)
            apa << "$" << p << ",1\r\nparameter " << p << "\r\n";
    }

    static std::vector<std::string> argsFor(const CommandCase& command, const fs::path& at) {
        std::vector<std::string> args{"--type", command.type, "--timeout",
                                      std::to_string(kTimeoutMs)};
        const std::map<std::string, fs::path> files{{"OUT", at / "out"},
                                                    {"OUTDIR", at / "outdir"},
                                                    {"FILE", at / "A.apr"},
                                                    {"APA", at / "set.apa"},
                                                    {"ARE", at / "set.are"}};
        for (const std::string& a : command.args)
            args.push_back(files.count(a) ? files.at(a).string() : a);
        return args;
    }

    static void storePrograms(CliOverPty& sim) {
        auto lock = sim.bus.lock();
        auto& memory = sim.bus.controller(0).state<sim::ProgramMemory>();
        memory.store("A", {"MA 0"});
        memory.store("B", {"MA 3"});
    }

    // The frames the command exchanges on a sound line.
    int cleanExchange(const CommandCase& command) {
        const fs::path cleanDir = dir / "clean";
        prepare(cleanDir);
        CliOverPty sim(*controllerTypeFromName(command.type), false);
        storePrograms(sim);
        const fs::path cwd = fs::current_path();
        fs::current_path(cleanDir / "work");
        EXPECT_EQ(sim.run(argsFor(command, cleanDir)), ExitOk) << sim.err.str();
        fs::current_path(cwd);
        fs::remove_all(cleanDir);
        return static_cast<int>(sim.bus.log().records().size());
    }

    static void applyFault(CliOverPty& sim, const FaultCase& fault, int dropAfter) {
        auto lock = sim.bus.lock();
        sim::SimMisbehaviour m;
        m.nakEverything = fault.fault == Fault::NakAll;
        m.garbageBytes = fault.fault == Fault::Garbage ? 20 : 0;
        m.closeAfterFrames = dropAfter;
        m.silentAfterFrames = fault.fault == Fault::SilentAfter ? fault.after : 0;
        if (fault.fault == Fault::Trickle) {
            m.trickle = kTrickle;
            m.trickledFrames = kTrickledReplies;
        }
        sim.bus.setMisbehaviour(m);
    }

    fs::path dir;
    fs::path home;
};

TEST_P(CliFaultMatrix, EndsWithTheRightStatusAndLeavesNothingBehind) {
    const auto& [command, fault] = GetParam();
    int dropAfter = fault.fault == Fault::DropAfter ? fault.after : 0;
    if (fault.fault == Fault::DropAtPercent) {
        const int frames = cleanExchange(command);
        dropAfter = std::max(1, frames * fault.after / 100);
        std::cout << "line dropped after reply " << dropAfter << " of " << frames << std::endl;
    }
    const int waitsFor = fault.fault == Fault::SilentAfter ? fault.after : dropAfter;

    CliOverPty sim(*controllerTypeFromName(command.type), false);
    storePrograms(sim);
    applyFault(sim, fault, dropAfter);
    const auto before = filesBelow(dir);
    const std::string port = sim.server.ptyPath();
    const int portDescriptors = descriptorsOn(port);

    const auto started = std::chrono::steady_clock::now();
    const int status = sim.run(argsFor(command, dir));
    const auto took = std::chrono::steady_clock::now() - started;
    // A hang guard, far above the time-out: not a measure of speed.
    EXPECT_LT(took, std::chrono::seconds(20));

    const std::string err = sim.err.str();
    const std::string said = sim.out.str() + err;
    // A fault waiting for more replies than the exchange has does not hit it.
    // A line dropped right after the last reply may or may not be noticed;
    // either way the command tells the truth.
    const int heard = static_cast<int>(sim.bus.log().records().size());
    Fault effect = fault.fault == Fault::Trickle || (waitsFor > 0 && heard < waitsFor)
                       ? Fault::Garbage
                       : fault.fault;
    if (waitsFor > 0 && heard == waitsFor)
        effect = fault.fault == Fault::SilentAfter || status == ExitOk ? Fault::Garbage
                                                                       : Fault::DropAfter;
    switch (effect) {
    case Fault::SilentAfter:
        EXPECT_EQ(status, ExitLinkFailed) << said;
        EXPECT_NE(err.find("TIMEOUT"), std::string::npos) << said;
        break;
    case Fault::DropAfter:
    case Fault::DropAtPercent:
        EXPECT_EQ(status, ExitLinkFailed) << said;
        EXPECT_NE(err.find("lost"), std::string::npos) << said;
        EXPECT_NE(err.find(port), std::string::npos) << "the device is named\n" << said;
        break;
    case Fault::NakAll:
        EXPECT_EQ(status, ExitRefused) << said;
        EXPECT_NE(said.find(command.refusalSaid), std::string::npos) << said;
        break;
    default:
        EXPECT_EQ(status, ExitOk) << said;
        EXPECT_EQ(said.find("lost"), std::string::npos) << said;
        break;
    }

    // The user's files: untouched after a failure; a new file is complete.
    const auto after = filesBelow(dir);
    for (const auto& [path, bytes] : before) {
        const bool received = path == dir / "out" || path == dir / "outdir" / "A.apr";
        if (status != ExitOk || !received) {
            EXPECT_EQ(after.count(path) ? after.at(path) : "(gone)", bytes) << path;
        }
    }
    for (const auto& [path, bytes] : after) {
        EXPECT_NE(path.filename().string().front(), '.') << "a temporary file was left: " << path;
        if (before.count(path) || path.extension() != ".apr")
            continue;
        const auto program = ProgramSource::readFile(path);
        ASSERT_TRUE(program) << path;
        EXPECT_TRUE(program->lines == std::vector<std::string>{"MA 0"} ||
                    program->lines == std::vector<std::string>{"MA 3"})
            << path << " is not a whole stored program";
    }
    // Nothing left running or holding the port.
    EXPECT_TRUE(childProcesses().empty());
    EXPECT_LE(descriptorsOn(port), portDescriptors) << "a descriptor of the port was left open";
    EXPECT_TRUE(portLockFree(port)) << "the port is still locked";
}

INSTANTIATE_TEST_SUITE_P(CommandsTimesFaults, CliFaultMatrix,
                         testing::Combine(testing::ValuesIn(kCommands), testing::ValuesIn(kFaults)),
                         [](const testing::TestParamInfo<std::tuple<CommandCase, FaultCase>>& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

} // namespace

// quendal-cli's program, autorun and run commands against the quendal-sim
// executable on its pseudo-terminal.
#include "cli_app.h"
#include "cli_options.h"
#include "sim_process.h"
#include "transfer/program_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quendal;
using namespace quendal::test;
namespace fs = std::filesystem;

namespace {

// The exit status and both output streams of one in-process CliApp run.
struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The parameter is the controller type, passed as --type to both the simulator and the CLI.
class CliProgramE2e : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // The directory name combines the process id with the test name, so two tests never share
        // files. Anything left from an earlier run is removed first.
        dir = fs::temp_directory_path() / ("qv_cli_e2e_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts quendal-sim of this test's type with `extra` options.
    void startSim(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--type", GetParam()};
        args.insert(args.end(), extra.begin(), extra.end());
        sim = std::make_unique<SimProcess>(args);
        ASSERT_TRUE(sim->started());
    }

    // The link-failure tests pass 200 ms so that the silent simulator makes them fail quickly.
    CliResult cli(std::vector<std::string> args, int timeoutMs = 2000) {
        std::vector<std::string> argv{"--port", sim->firstLine(), "--type", GetParam(), "--timeout",
                                      std::to_string(timeoutMs)};
        argv.insert(argv.end(), args.begin(), args.end());
        std::ostringstream out, err;
        CliResult result;
        result.status = cli::CliApp(out, err).run(argv);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    // Lines are written with CRLF endings. The file name, minus ".apr", becomes the program's name
    // on the controller: DEMO.apr is listed as DEMO.
    fs::path writeApr(const std::string& name, const std::vector<std::string>& lines) {
        const fs::path path = dir / (name + ".apr");
        std::ofstream file(path, std::ios::binary);
        for (const auto& line : lines)
            file << line << "\r\n";
        return path;
    }

    // The program as it is now on the controller, received through the CLI.
    std::vector<std::string> onController(const std::string& name) {
        const fs::path out = dir / "received";
        fs::create_directories(out);
        const auto result = cli({"program", "receive", name, "--out", out.string()});
        EXPECT_EQ(result.status, 0) << result.err;
        const auto source = ProgramSource::readFile(out / (name + ".apr"));
        return source ? source->lines : std::vector<std::string>{"<none>"};
    }

    fs::path dir;
    std::unique_ptr<SimProcess> sim;
};

TEST_P(CliProgramE2e, SendListReceiveAutorunDelete) {
    startSim();
    const std::vector<std::string> program{"VA 1000", "MA 2000", "WA 50"};
    auto r = cli({"program", "send", writeApr("DEMO", program).string()});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(cli({"program", "send", writeApr("OTHER", {"MA 1"}).string()}).status, 0);

    r = cli({"program", "list"});
    ASSERT_EQ(r.status, 0) << r.err;
    // DEMO must open the listing, and OTHER must follow on a later line.
    EXPECT_EQ(r.out.rfind("DEMO", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nOTHER"), std::string::npos) << r.out;

    EXPECT_EQ(onController("DEMO"), program);

    EXPECT_EQ(cli({"autorun", "DEMO"}).status, 0);
    r = cli({"autorun"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "DEMO\n");
    // An unknown program name exits 1 and must leave the earlier autorun choice untouched.
    r = cli({"autorun", "NOPE"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(cli({"autorun"}).out, "DEMO\n");

    r = cli({"--yes", "program", "delete", "DEMO"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = cli({"program", "list"});
    EXPECT_EQ(r.out.find("DEMO"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("OTHER"), std::string::npos) << r.out;
    // Receiving a program that has been deleted exits 1.
    EXPECT_EQ(cli({"program", "receive", "DEMO", "--out", dir.string()}).status, 1);
}

TEST_P(CliProgramE2e, SendWithoutOverwriteKeepsTheStoredProgram) {
    // Stored before the simulator starts (--program), then sent again.
    fs::create_directories(dir / "old");
    const fs::path old = dir / "old" / "KEEP.apr";
    // Only "OLD 1" and "OLD 2" are expected back on the controller. The "$1,1" and "comment" lines
    // after them do not appear in the received program.
    std::ofstream(old, std::ios::binary) << "OLD 1\r\nOLD 2\r\n$1,1\r\ncomment\r\n";
    startSim({"--program", "KEEP=" + old.string()});
    const auto newer = writeApr("KEEP", {"NEW"});
    const auto r = cli({"program", "send", newer.string()});
    // Without --overwrite, sending a name that is already stored exits 1 and keeps the old
    // content.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(onController("KEEP"), (std::vector<std::string>{"OLD 1", "OLD 2"}));

    EXPECT_EQ(cli({"program", "send", newer.string(), "--overwrite"}).status, 0);
    EXPECT_EQ(onController("KEEP"), std::vector<std::string>{"NEW"});
}

TEST_P(CliProgramE2e, LinkFailureExitsTwo) {
    startSim({"--never-answer"});
    EXPECT_EQ(cli({"program", "send", writeApr("X", {"MA 1"}).string()}, 200).status, 2);
    EXPECT_EQ(cli({"program", "list"}, 200).status, 2);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, CliProgramE2e, testing::Values("qra", "vkl", "prq"),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

// Shares the program fixture. It is instantiated only for qra and vkl, so prq has its own test
// below.
class CliRunE2e : public CliProgramE2e {};

TEST_P(CliRunE2e, CleanProgramRunsToItsEnd) {
    startSim({"--line-ms", "5"});
    const auto r = cli({"run", writeApr("CLEAN", {"VA 1000", "MA 2000", "WA 50", "MA 0"}).string()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("program CLEAN ran to its end"), std::string::npos) << r.out;
}

TEST_P(CliRunE2e, ProgrammingErrorNamesTheLineAndCommand) {
    startSim({"--line-ms", "5", "--error-line", "3"});
    const auto r = cli({"run", writeApr("BAD", {"VA 1000", "MA 2000", "  XQ 7 WA 5", "MA 0"}).string()});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("stopped at line 3: programming error in \"XQ\""), std::string::npos) << r.out;
}

TEST_P(CliRunE2e, PowerStageErrorExitsOne) {
    // Twenty lines run with --line-ms 100 against a power stage error set for 150 ms. The run must
    // stop with exit status 1 rather than reach its end.
    startSim({"--line-ms", "100", "--power-stage-error-after-ms", "150"});
    const auto r = cli({"run", writeApr("LONG", std::vector<std::string>(20, "MA 1")).string()});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("power stage error"), std::string::npos) << r.out;
}

TEST_P(CliRunE2e, LinkFailureExitsTwo) {
    startSim({"--never-answer"});
    const auto r = cli({"run", writeApr("X", {"MA 1"}).string()}, 200);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
}

// PRQ-alpha controllers do not run programs under control: the command is
// refused before anything reaches the controller.
TEST(CliRunPrqAlpha, IsRefused) {
    // Built without the fixture because CliRunE2e has no prq instance. It expects a usage exit, a
    // stderr message naming PRQ-alpha, and no "ran to its end" on stdout.
    SimProcess sim({"--type", "prq", "--line-ms", "5"});
    ASSERT_TRUE(sim.started());
    const fs::path file =
        fs::temp_directory_path() / ("qv_cli_prq_run_" + std::to_string(::getpid()) + ".apr");
    std::ofstream(file, std::ios::binary) << "MA 1\r\n";
    std::ostringstream out, err;
    const int status = cli::CliApp(out, err).run(
        {"--port", sim.firstLine(), "--type", "prq", "--timeout", "500", "run", file.string()});
    fs::remove(file);
    EXPECT_EQ(status, cli::ExitUsage) << out.str() << err.str();
    EXPECT_EQ(out.str().find("ran to its end"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("PRQ-alpha"), std::string::npos) << err.str();
}

// PRQ-alpha controllers do not run programs under control.
INSTANTIATE_TEST_SUITE_P(RunTypes, CliRunE2e, testing::Values("qra", "vkl"),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

} // namespace

#include "cli_over_pty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quendal;
using namespace quendal::cli;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct TempFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("qv-cli-sets-" + std::to_string(::getpid()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// Received sets are written as files; sending a file and receiving it again
// gives the same bytes.
TEST(CliSetsOverPty, ParameterAndRegisterFilesRoundTrip) {
    TempFolder dir;
    CliOverPty sim(ControllerType::Vkl, false);
    for (const char* kind : {"parameters", "registers"}) {
        const std::string ext = std::string(kind) == "parameters" ? ".apa" : ".are";
        const auto first = dir.path / ("first" + ext);
        const auto second = dir.path / ("second" + ext);
        ASSERT_EQ(sim.run({"--type", "vkl", kind, "receive", "--out", first.string()}), ExitOk)
            << sim.err.str();
        ASSERT_EQ(sim.run({"--type", "vkl", kind, "send", first.string()}), ExitOk) << sim.err.str();
        ASSERT_EQ(sim.run({"--type", "vkl", kind, "receive", "--out", second.string()}), ExitOk);
        EXPECT_FALSE(readFile(first).empty());
        EXPECT_EQ(readFile(first), readFile(second)) << kind;
    }
}

TEST(CliSetsOverPty, ClearingRegistersNeedsYes) {
    CliOverPty sim(ControllerType::QraWra, false);
    EXPECT_EQ(sim.run({"--type", "qra", "registers", "clear"}), ExitRefused);
    EXPECT_NE(sim.err.str().find("--yes"), std::string::npos);
    EXPECT_EQ(sim.run({"--type", "qra", "--yes", "registers", "clear"}), ExitOk);
}

TEST(CliSetsOverPty, UsageErrors) {
    CliOverPty sim(ControllerType::Vkl, false);
    EXPECT_EQ(sim.run({"parameters", "receive"}), ExitUsage);
    EXPECT_EQ(sim.run({"parameters", "clear"}), ExitUsage);
    EXPECT_EQ(sim.run({"registers", "send"}), ExitUsage);
}

} // namespace

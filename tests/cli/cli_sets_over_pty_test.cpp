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

// The parameters per axis follow --type: a received set has the family's
// count of values per axis and descriptions, and sends back without the
// count question.
TEST(CliSetsOverPty, ParameterSetsOfEveryFamilyRoundTrip) {
    TempFolder dir;
    const struct {
        ControllerType type;
        const char* name;
        int perAxis;
    } families[] = {{ControllerType::QraWra, "qra", 45},
                    {ControllerType::PrqAlpha, "alpha", 17}};
    for (const auto& family : families) {
        CliOverPty sim(family.type, false);
        const auto first = dir.path / (std::string(family.name) + "-first.apa");
        const auto second = dir.path / (std::string(family.name) + "-second.apa");
        ASSERT_EQ(sim.run({"--type", family.name, "parameters", "receive", "--out", first.string()}),
                  ExitOk)
            << family.name << ": " << sim.err.str();
        const std::string bytes = readFile(first);
        const std::string lastHeader = "$" + std::to_string(family.perAxis) + ",";
        const std::string beyond = "$" + std::to_string(family.perAxis + 1) + ",";
        EXPECT_NE(bytes.find(lastHeader), std::string::npos) << family.name;
        EXPECT_EQ(bytes.find(beyond), std::string::npos) << family.name;
        ASSERT_EQ(sim.run({"--type", family.name, "parameters", "send", first.string()}), ExitOk)
            << family.name << ": " << sim.err.str();
        ASSERT_EQ(sim.run({"--type", family.name, "parameters", "receive", "--out", second.string()}),
                  ExitOk)
            << family.name;
        EXPECT_EQ(bytes, readFile(second)) << family.name;
    }
}

// A controller that refuses the frames (here it wants checksums the command
// line does not send) has taken no value and given none: neither direction
// may end as a success, and a receive leaves no file of empty values.
TEST(CliSetsOverPty, RefusedValuesAreNoSuccess) {
    TempFolder dir;
    CliOverPty sim(ControllerType::Vkl, true);
    const auto sent = dir.path / "sent.are";
    {
        std::ofstream(sent, std::ios::binary) << "1\r\n2\r\n";
    }
    EXPECT_EQ(sim.run({"--type", "vkl", "registers", "send", sent.string()}), ExitRefused);
    EXPECT_EQ(sim.err.str().find("All registers transmitted"), std::string::npos) << sim.err.str();
    const auto received = dir.path / "received.are";
    EXPECT_EQ(sim.run({"--type", "vkl", "registers", "receive", "--out", received.string()}),
              ExitRefused);
    EXPECT_FALSE(std::filesystem::exists(received));
    EXPECT_NE(sim.run({"--type", "vkl", "parameters", "receive", "--out",
                       (dir.path / "p.apa").string()}),
              ExitOk);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "p.apa"));
}

// A folder given where a file belongs is refused with a message: nothing is
// sent, and reading it does not bring the program down.
TEST(CliSetsOverPty, FolderInsteadOfAFileIsRefused) {
    TempFolder dir;
    CliOverPty sim(ControllerType::Vkl, false);
    for (const char* kind : {"parameters", "registers", "program"}) {
        sim.bus.log().clear();
        EXPECT_NE(sim.run({"--type", "vkl", kind, "send", dir.path.string()}), ExitOk) << kind;
        EXPECT_NE(sim.err.str().find(dir.path.string()), std::string::npos) << kind << ": " << sim.err.str();
        EXPECT_TRUE(sim.bus.log().records().empty()) << kind;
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

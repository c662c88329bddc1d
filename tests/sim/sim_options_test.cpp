/*
 * Parses argument lists into SimOptions and checks that makeBus and loadPrograms build the bus
 * they describe: controllers and addresses, baud, per-controller settings, misbehaviour, program
 * memory and run settings. Errors come back through the error string: parse fails on bad
 * arguments, while a program file that cannot be read fails only in loadPrograms.
 */
#include "program_memory.h"
#include "program_run.h"
#include "sim_bus.h"
#include "sim_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quendal;
using namespace quendal::sim;

namespace {

TEST(SimOptions, BuildsTheBusTheyDescribe) {
    std::string error;
    // "1,A" gives two controllers and the second --address a third, in that order; --baud sets
    // both the bus rate and each controller's first interface rate, and the misbehaviour values
    // land as given.
    const auto options = SimOptions::parse({"--type", "vkl", "--address", "1,A", "--address", "3",
                                            "--baud", "38400", "--checksum", "--version-text", "VKL x",
                                            "--trickle", "5", "--late", "7", "--garbage", "3",
                                            "--close-after", "4", "--silent-after", "6", "--never-answer",
                                            "--pace"},
                                           error);
    ASSERT_TRUE(options) << error;
    const auto bus = options->makeBus();
    ASSERT_EQ(bus->controllerCount(), 3u);
    EXPECT_EQ(bus->controller(0).address, '1');
    EXPECT_EQ(bus->controller(1).address, 'A');
    EXPECT_EQ(bus->controller(2).address, '3');
    EXPECT_EQ(bus->baud(), 38400);
    EXPECT_EQ(bus->controller(2).interfaceRates[0], 38400);
    EXPECT_TRUE(bus->controller(1).checksumMode);
    EXPECT_EQ(bus->controller(1).versionText, "VKL x");
    const SimMisbehaviour m = bus->misbehaviour();
    EXPECT_EQ(m.trickle.count(), 5);
    EXPECT_EQ(m.late.count(), 7);
    EXPECT_EQ(m.garbageBytes, 3);
    EXPECT_EQ(m.closeAfterFrames, 4);
    EXPECT_EQ(m.silentAfterFrames, 6);
    EXPECT_TRUE(m.neverAnswer);
    EXPECT_TRUE(options->pace);
}

// With no arguments parse yields one QRA/WRA controller at address '0' on a 115200-baud bus.
TEST(SimOptions, DefaultIsOneQraControllerAtAddressZero) {
    std::string error;
    const auto bus = SimOptions::parse({}, error)->makeBus();
    ASSERT_EQ(bus->controllerCount(), 1u);
    EXPECT_EQ(bus->controller(0).type, ControllerType::QraWra);
    EXPECT_EQ(bus->controller(0).address, '0');
    EXPECT_EQ(bus->baud(), 115200);
}

// The program file uses CR LF line ends; --program takes NAME=path, and only loadPrograms reads
// the file, so it must exist until then.
TEST(SimOptions, ProgramMemoryAndRunSettings) {
    const auto file = std::filesystem::temp_directory_path() / "qv_sim_options_demo.apr";
    std::ofstream(file, std::ios::binary) << "MA 1\r\n" << std::string(40, 'L') << "\r\n$1,1\r\nnote\r\n";
    std::string error;
    const auto options =
        SimOptions::parse({"--program", "DEMO=" + file.string(), "--capacity", "3", "--line-ms", "25",
                           "--error-line", "4", "--power-stage-error-after-ms", "900"},
                          error);
    ASSERT_TRUE(options) << error;
    const auto bus = options->makeBus();
    ASSERT_TRUE(options->loadPrograms(*bus, error)) << error;
    std::filesystem::remove(file);
    const ProgramMemory& memory = bus->controller(0).state<ProgramMemory>();
    EXPECT_EQ(memory.capacity, 3u);
    ASSERT_TRUE(memory.find("DEMO"));
    // A QRA/WRA controller keeps 32-character slots: the 40-character line fills two.
    EXPECT_EQ(*memory.find("DEMO"),
              (std::vector<std::string>{"MA 1", std::string(32, 'L'), std::string(8, 'L')}));
    const ProgramRun& run = bus->controller(0).state<ProgramRun>();
    EXPECT_EQ(run.lineTime.count(), 25);
    EXPECT_EQ(run.errorLine, 4);
    ASSERT_TRUE(run.powerStageErrorAfter);
    EXPECT_EQ(run.powerStageErrorAfter->count(), 900);

    // A missing file passes parsing; loadPrograms then fails and names the path in error.
    const auto missing = SimOptions::parse({"--program", "X=/nonexistent/x.apr"}, error);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->loadPrograms(*missing->makeBus(), error));
    EXPECT_NE(error.find("/nonexistent/x.apr"), std::string::npos);
}

// Each list must fail on its own and leave a message; the cases cover unknown, malformed or
// out-of-range values, duplicate addresses, a missing value, zero or negative numbers, an empty
// link, a program without a name or path, and an unknown flag.
TEST(SimOptions, RejectsMistakes) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--type", "abc"}, {"--address", "0,0"}, {"--address", "12"}, {"--baud", "fast"},
             {"--tcp", "70000"}, {"--late"}, {"--close-after", "0"}, {"--link", ""}, {"-x"},
             {"--program", "NOFILE"}, {"--program", "=x.apr"}, {"--line-ms", "-1"},
             {"--error-line", "0"}, {"--capacity", "many"}}) {
        std::string error;
        EXPECT_FALSE(SimOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace

#include "sim_bus.h"
#include "sim_options.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::sim;

namespace {

TEST(SimOptions, BuildsTheBusTheyDescribe) {
    std::string error;
    const auto options = SimOptions::parse({"--type", "vkl", "--address", "1,A", "--address", "3",
                                            "--baud", "38400", "--checksum", "--version-text", "VKL x",
                                            "--trickle", "5", "--late", "7", "--garbage", "3",
                                            "--close-after", "4", "--never-answer", "--pace"},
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
    EXPECT_TRUE(m.neverAnswer);
    EXPECT_TRUE(options->pace);
}

TEST(SimOptions, DefaultIsOneQraControllerAtAddressZero) {
    std::string error;
    const auto bus = SimOptions::parse({}, error)->makeBus();
    ASSERT_EQ(bus->controllerCount(), 1u);
    EXPECT_EQ(bus->controller(0).type, ControllerType::QraWra);
    EXPECT_EQ(bus->controller(0).address, '0');
    EXPECT_EQ(bus->baud(), 115200);
}

TEST(SimOptions, RejectsMistakes) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--type", "abc"}, {"--address", "0,0"}, {"--address", "12"}, {"--baud", "fast"},
             {"--tcp", "70000"}, {"--late"}, {"--close-after", "0"}, {"--link", ""}, {"-x"}}) {
        std::string error;
        EXPECT_FALSE(SimOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace

// The firmware information report of each controller type, read from a
// simulated controller.
#include "in_process_sim.h"
#include "link/firmware_information.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

using namespace quendal;

namespace {

struct ReportCase {
    ControllerType type;
    const char* expected;
};

class FirmwareInformationTest : public testing::TestWithParam<ReportCase> {};

TEST_P(FirmwareInformationTest, ReportLaysOutTheVersionTexts) {
    test::InProcessSim sim(GetParam().type);
    sim.controller().versionText = "V1";
    sim.controller().indexerText = "I2";
    test::ScriptedOperator op;
    ControllerLink link(op, sim.clock);
    ASSERT_TRUE(sim.attach(link));
    const auto report = FirmwareInformation::collect(link);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->substr(0, std::string(GetParam().expected).size()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PerType, FirmwareInformationTest,
    testing::Values(
        ReportCase{ControllerType::QraWra,
                   "Controllertype: QRA/WRA\r\n\nSystem:\t\tV1\r\nIndexer Type:\tI2"},
        // One empty line between the type and the system line, as for the other types.
        ReportCase{ControllerType::PrqAlpha,
                   "Controllertype: PRQ-alpha / DYL - alpha\r\n\nSystem:\t\tV1\r\n"},
        ReportCase{ControllerType::Vkl, "Controllertype: VKL\r\n\nSystem:\t\tV1\r\n\n"}));

} // namespace

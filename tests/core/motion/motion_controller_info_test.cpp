/*
 * Tests how the controller facts are derived. NumberFormat is built from a factor reply's text,
 * and arc support comes from the firmware reply and the controller type.
 * MotionControllerInfo::read is run against a simulated controller reached through ControllerLink.
 * The fixture's port opener builds a ResponderTransport that answers each command from the replies
 * map and stays silent for any command listed in silent. It keeps a pointer to that transport so
 * tests can inspect the commands it received.
 */
#include "motion/motion_controller_info.h"

#include "link/controller_link.h"
#include "manual_clock.h"
#include "responder_transport.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quendal {
namespace {

using test::ManualClock;
using test::ResponderTransport;
using test::ScriptedOperator;

// The decimals equal the digits after the point in the reply, with surrounding spaces ignored.
// "1.000" gives 3, "2." gives 0, an empty reply gives 0, and " 12.50000 " gives 5.
TEST(NumberFormat, DecimalsComeFromTheFactorReply) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.000", "%0.3f"}, {"4", "%0.0f"},  {"0.5", "%0.1f"},
        {"", "%0.0f"},      {"2.", "%0.0f"}, {" 12.50000 ", "%0.5f"}};
    for (const auto& [reply, format] : cases) {
        EXPECT_EQ(NumberFormat::fromReply(reply).text(), format) << reply;
    }
    // A negative value that rounds to zero prints without a minus sign. -0.0005 rounds away from
    // zero to -0.001, and 1234.565 is expected as 1234.57.
    EXPECT_EQ(NumberFormat(3).format(-0.0004), "0.000");
    EXPECT_EQ(NumberFormat(3).format(-0.0005), "-0.001");
    EXPECT_EQ(NumberFormat(2).format(1234.565), "1234.57");
}

// Only "%[0].Nf" forms pass; a bare "%f" means 6 decimals. Other conversions, trailing text after
// the f, a missing '%', "%0.99f", a dot without digits and the empty string are all refused.
TEST(NumberFormat, OnlyFixedPointFormatsAreAccepted) {
    EXPECT_EQ(NumberFormat::parse("%0.3f")->decimals(), 3);
    EXPECT_EQ(NumberFormat::parse("%.2f")->decimals(), 2);
    EXPECT_EQ(NumberFormat::parse("%f")->decimals(), 6);
    for (const char* bad : {"%s", "%0.3d", "%n", "%0.3f%n", "0.3f", "%0.99f", "%0.f", ""}) {
        EXPECT_FALSE(NumberFormat::parse(bad)) << bad;
    }
}

// Without a reply (first argument false), the type decides: QraWra supports arcs and Vkl does not.
// With a reply, the reply text decides even against the type.
TEST(MotionControllerInfo, ArcSupportFromTheFirmwareReply) {
    using T = ControllerType;
    EXPECT_TRUE(MotionControllerInfo::arcSupportFrom(false, "", T::QraWra));
    EXPECT_FALSE(MotionControllerInfo::arcSupportFrom(false, "", T::Vkl));
    EXPECT_TRUE(MotionControllerInfo::arcSupportFrom(true, "V3.1 PCL 6025 X", T::Vkl));
    EXPECT_FALSE(MotionControllerInfo::arcSupportFrom(true, "V3.1 PCL 6045", T::QraWra));
}

// Each test reads through a link that is opened in SetUp with controller type QraWra and address
// prefix "0".
class MotionControllerQueries : public testing::Test {
protected:
    void SetUp() override {
        link.controllerType = ControllerType::QraWra;
        link.addressPrefix = "0";
        // The port name and settings are ignored. A command missing from replies is still
        // acknowledged, with empty text.
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            auto t = std::make_unique<ResponderTransport>(
                ControllerType::QraWra,
                [this](const std::string& c) {
                    const auto it = replies.find(c);
                    return ResponderTransport::Reply{'\x06', it == replies.end() ? "" : it->second};
                },
                clock);
            // A command listed in silent gets no answer at all.
            t->answers = [this](const std::string& c) { return silent.count(c) == 0; };
            // The unique_ptr goes back to the link, so line only observes the transport.
            line = t.get();
            return t;
        });
        // Opening the port runs the opener above. A failed ASSERT in SetUp stops the test before
        // its body runs.
        ASSERT_TRUE(link.TogglePort("/dev/ttyS0", "115200, n, 8, 1"));
    }

    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    // IAR answers the axis count, 1P3R and 2P3R the per-axis factors, IVIR the firmware text, and
    // XP20R/YP20R the position.
    std::map<std::string, std::string> replies{{"IAR", "3"},       {"1P3R", "4.00"},
                                               {"2P3R", "2.500"},  {"IVIR", "PCL 6025 V2"},
                                               {"XP20R", "-1200"}, {"YP20R", "350"}};
    std::set<std::string> silent;
    ResponderTransport* line = nullptr;
};

// Vkl alone would give no arc support, but the "PCL 6025" reply turns it on. The format has three
// decimals, as in "2.500" rather than "4.00". The link timeout is back at its default afterwards.
TEST_F(MotionControllerQueries, ReadsFactorsFormatArcsAndPosition) {
    const auto info = MotionControllerInfo::read(link, ControllerType::Vkl);
    EXPECT_EQ(info.axisCount, 2);
    EXPECT_EQ(info.factorX, 4.0);
    EXPECT_EQ(info.factorY, 2.5);
    EXPECT_EQ(info.numberFormat.text(), "%0.3f");
    EXPECT_TRUE(info.arcSupport);
    EXPECT_EQ(info.position, (DrawPoint{-1200, 350}));
    EXPECT_EQ(link.timeoutMs, ControllerLink::kDefaultTimeoutMs);
    EXPECT_TRUE(op.messages.empty());
}

// Nothing answers, yet read reports no operator messages and keeps every default. Arc support then
// follows the QraWra type.
TEST_F(MotionControllerQueries, SilentControllerLeavesDefaults) {
    silent = {"IAR", "1P3R", "2P3R", "IVIR", "XP20R", "YP20R"};
    const auto info = MotionControllerInfo::read(link, ControllerType::QraWra);
    EXPECT_EQ(info.axisCount, 2); // opens as for two axes
    EXPECT_EQ(info.factorX, 1.0);
    EXPECT_EQ(info.numberFormat.text(), "%0.0f");
    EXPECT_TRUE(info.arcSupport); // type 0 without an answer
    EXPECT_EQ(info.position, (DrawPoint{}));
    EXPECT_TRUE(op.messages.empty());
}

// A reply of one axis ends the query sequence: IAR is the only command sent.
TEST_F(MotionControllerQueries, OneAxisStopsAfterTheAxisCount) {
    replies["IAR"] = "1";
    const auto info = MotionControllerInfo::read(link, ControllerType::QraWra);
    EXPECT_EQ(info.axisCount, 1);
    EXPECT_EQ(line->commands, (std::vector<std::string>{"IAR"}));
}

} // namespace
} // namespace quendal

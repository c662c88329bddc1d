/*
 * Tests the extended status monitor against a scripted controller fixture. open() loads canned
 * replies for the autorun name, parameter 48 and the status and temperature queries, and each test
 * then polls and reads back lamps, temperatures and the autorun box. The tests compare the
 * commands the monitor sent after opening with what a poll or an autorun change should send. The
 * temperature band rule and the per-axis extended word are static, so they are tested without a
 * controller.
 */
#include "link/controller_link.h"
#include "live/status_erweitert.h"
#include "live_fixture.h"

using namespace quendal;
using namespace quendal::test;

namespace {

using Strings = std::vector<std::string>;

// Fixture adding the monitor on top of the live fixture's link, state and scripted operator.
class StatusErweitertTest : public LiveFixture {
protected:
    // The replies are keyed by command. IBR's reply is padded to eight characters, and the tests
    // expect autorunName to trim it. p48 decides whether a VKL shows temperatures.
    void open(ControllerType type, const std::string& p48 = "1") {
        attach(type);
        controller.replies = {{"IAR", "2"},       {"IBR", "MAIN    "}, {"XP48R", p48},
                              {"SE", "0108030F"}, {"SB", "00000001"},  {"XP49R", "75"},
                              {"YP49R", "85"}};
        ASSERT_TRUE(monitor.open());
    }
    StatusErweitert monitor{link, state, op};
};

TEST_F(StatusErweitertTest, VklWithTemperaturesPollsAndDecodes) {
    open(ControllerType::Vkl);
    // The eight-character reply "MAIN    " reads back trimmed.
    EXPECT_EQ(monitor.autorunName(), "MAIN");
    EXPECT_TRUE(monitor.temperatureShown());
    after(monitor, 100);
    // The three commands sent while opening (IAR, IBR, XP48R) are skipped. A poll on a VKL with
    // temperatures sends SE, SB and one P49 read per axis.
    EXPECT_EQ(heardSince(3), (Strings{"SE", "SB", "XP49R", "YP49R"}));
    // Axis 0's status word is the first four hex digits of the SE reply.
    EXPECT_EQ(monitor.statusWord(0), 0x0108u);
    const auto x = monitor.extendedLamps(0);
    // Of 0x0108, bits 3 and 8 are set and bit 0 is clear. Axis 1's word 0x030F has bit 0 set, and
    // that lamp turns red rather than green.
    EXPECT_EQ(x[3], Lamp::Green);
    EXPECT_EQ(x[8], Lamp::Green) << "Motor Stops";
    EXPECT_EQ(x[0], Lamp::Grey);
    EXPECT_EQ(monitor.extendedLamps(1)[0], Lamp::Red);
    EXPECT_EQ(monitor.generalLamps()[0], Lamp::Green);
    // 75 °C falls in the warm band and 85 °C in the hot one.
    EXPECT_EQ(monitor.temperatureColour(0), StatusErweitert::kWarm);
    EXPECT_EQ(monitor.temperatureColour(1), StatusErweitert::kHot);
    EXPECT_EQ(monitor.temperatureText(0), "75 °C");
}

TEST_F(StatusErweitertTest, OtherTypesHaveNoTemperatureGroup) {
    open(ControllerType::QraWra);
    EXPECT_FALSE(monitor.temperatureShown());
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_EQ(heardSince(2), (Strings{"SE", "SB"}));
}

TEST_F(StatusErweitertTest, VklWithoutParameter48HidesTemperatures) {
    open(ControllerType::Vkl, "0");
    EXPECT_FALSE(monitor.temperatureShown());
}

// Bit 16 of SB (00010000) lights general lamp 4. It stays red after the bit clears, and only
// resetLatch followed by a new poll makes it grey.
TEST_F(StatusErweitertTest, ProgrammingErrorLatchesUntilReset) {
    open(ControllerType::QraWra);
    controller.replies["SB"] = "00010000";
    ASSERT_TRUE(monitor.pollOnce());
    controller.replies["SB"] = "00000000";
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_EQ(monitor.generalLamps()[4], Lamp::Red);
    monitor.resetLatch();
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_EQ(monitor.generalLamps()[4], Lamp::Grey);
}

// With the controller gone the poll fails, asks for the window to close and shows the timeout
// message.
TEST_F(StatusErweitertTest, FailedStatusQueryClosesWithMessage) {
    open(ControllerType::QraWra);
    controller.present = false;
    EXPECT_FALSE(monitor.pollOnce());
    EXPECT_TRUE(monitor.closeRequested());
    EXPECT_EQ(op.messageTexts(), Strings{"Interface TIMEOUT!"});
}

// Yes sends IBS with the name and then rereads IBR. No skips the write but still rereads IBR.
TEST_F(StatusErweitertTest, SetAutorunAsksSetsAndReadsBack) {
    open(ControllerType::QraWra);
    controller.replies["IBR"] = "PROG1   ";
    op.answers = {Answer::Yes};
    monitor.setAutorun("PROG1");
    EXPECT_EQ(heardSince(2), (Strings{"IBSPROG1", "IBR"}));
    EXPECT_EQ(op.questions.at(0).text, "Specify program name PROG1 as autorun");
    EXPECT_EQ(monitor.autorunName(), "PROG1");
    op.answers = {Answer::No};
    monitor.setAutorun("OTHER");
    EXPECT_EQ(heardSince(4), Strings{"IBR"}) << "No still refreshes the box";
}

// The cases fit these bands: below 70 cool, 71 to 79 warm and above 80 hot, while exactly 70 or 80
// keeps the previous colour, so 70 stays hot and 80 stays cool or warm.
TEST(StatusErweitertRules, TemperatureBands) {
    using S = StatusErweitert;
    const std::tuple<int, S::Rgb, S::Rgb> cases[] = {
        {65, S::kHot, S::kCool},  {69, S::kHot, S::kCool},  {70, S::kHot, S::kHot},
        {71, S::kCool, S::kWarm}, {75, S::kCool, S::kWarm}, {80, S::kWarm, S::kWarm},
        {80, S::kCool, S::kCool}, {81, S::kCool, S::kHot},  {85, S::kWarm, S::kHot}};
    for (const auto& [t, before, after] : cases)
        EXPECT_EQ(S::temperatureBand(t, before), after) << t;
}

// Axis n takes hex digits 4n to 4n+3. Fewer digits read as they stand, absent digits read as 0,
// and non-hex digits give 0.
TEST(StatusErweitertRules, ExtendedWordPerAxis) {
    EXPECT_EQ(StatusErweitert::extendedWord("0108030F", 1), 0x030Fu);
    EXPECT_EQ(StatusErweitert::extendedWord("01", 0), 0x01u);
    EXPECT_EQ(StatusErweitert::extendedWord("01", 1), 0u) << "missing digits read as clear";
    EXPECT_EQ(StatusErweitert::extendedWord("00zz", 0), 0u);
}

} // namespace

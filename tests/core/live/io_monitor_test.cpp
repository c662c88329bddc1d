/*
 * Checks the I/O monitor windows' polling and lamp decoding on a scripted controller. IoMonitor
 * reads the axis count on open; each poll then queries inputs, outputs, limit switches, status
 * byte, analog inputs and encoders, skipping the second axis's rows when only one axis exists.
 * IoMonQra queries output and input banks per controller type, and clicks on an output send the
 * inverted state. Refused or missing answers keep the last values and set a stale note, or close
 * the window when the first query fails.
 */
#include "link/controller_link.h"
#include "live/io_mon_qra.h"
#include "live/io_monitor.h"
#include "live_fixture.h"

using namespace quendal;
using namespace quendal::test;

namespace {

using Strings = std::vector<std::string>;

class IoMonitorTest : public LiveFixture {
protected:
    void open(const std::string& axes) {
        attach(ControllerType::Vkl);
        controller.replies = {{"IAR", axes},    {"EG1R", "10000001"}, {"AG1R", "01"},
                              {"SUI", "00+-"},  {"SB", "00010001"},   {"AD1R", "512"},
                              {"AD2R", "1023"}, {"XP22R", "-42"},     {"YP22R", "7"}};
        ASSERT_TRUE(monitor.open());
    }
    IoMonitor monitor{link, state, op};
};

TEST_F(IoMonitorTest, OneAxisLeavesYUnqueried) {
    open("1");
    after(monitor, 100);
    // Open asks only IAR. The poll at 100 ms skips AD2R and YP22R for a single axis, so axis 2's
    // limit lamps stay grey.
    EXPECT_EQ(controller.heard, (Strings{"IAR", "EG1R", "AG1R", "SUI", "SB", "AD1R", "XP22R"}));
    // In SUI "00+-" axis 0 takes the '+' (red, green) and axis 1 takes the '-', which is shown
    // only with two axes.
    EXPECT_EQ(monitor.limitLamps(0), std::make_pair(Lamp::Red, Lamp::Green));
    EXPECT_EQ(monitor.limitLamps(1), std::make_pair(Lamp::Grey, Lamp::Grey));
}

TEST_F(IoMonitorTest, TwoAxesPollEverythingAndDecode) {
    open("2");
    ASSERT_TRUE(monitor.pollOnce());
    // heardSince(1) skips the IAR sent by open.
    EXPECT_EQ(heardSince(1),
              (Strings{"EG1R", "AG1R", "SUI", "SB", "AD1R", "XP22R", "AD2R", "YP22R"}));
    EXPECT_EQ(monitor.inputLamp(0), Lamp::Green);
    EXPECT_EQ(monitor.inputLamp(1), Lamp::Grey);
    EXPECT_EQ(monitor.outputLamp(1), Lamp::Yellow);
    EXPECT_EQ(monitor.outputLamp(5), Lamp::Grey) << "past the end of a short reply";
    EXPECT_EQ(monitor.limitLamps(1), std::make_pair(Lamp::Green, Lamp::Red));
    // SB "00010001" is read from the end: statusBits gives "10001000", bit 0 is green and bit 4 is
    // red.
    EXPECT_EQ(monitor.statusLamps()[0], Lamp::Green) << "the last character is bit 0";
    EXPECT_EQ(monitor.statusLamps()[4], Lamp::Red);
    EXPECT_EQ(monitor.statusBits(), "10001000");
    EXPECT_EQ(monitor.adText(0), "512");
    monitor.setVolts(true);
    // In volts 512 × 5 / 1024 = 2.500, and 1023 gives 4.995.
    EXPECT_EQ(monitor.adText(0), "2.500");
    EXPECT_EQ(monitor.adText(1), "4.995");
    EXPECT_EQ(monitor.encoderText(0), "-42");
}

TEST_F(IoMonitorTest, ProgrammingErrorStaysRedUntilReset) {
    open("1");
    ASSERT_TRUE(monitor.pollOnce());
    // Bit 4 is now clear in the reply, but the lamp stays red until resetLatch. The next poll
    // after the reset turns it grey.
    controller.replies["SB"] = "00000001";
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_EQ(monitor.statusLamps()[4], Lamp::Red);
    monitor.resetLatch();
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_EQ(monitor.statusLamps()[4], Lamp::Grey);
}

TEST_F(IoMonitorTest, OutputClickSwitchesToTheOtherState) {
    open("1");
    ASSERT_TRUE(monitor.pollOnce());
    const std::size_t mark = controller.heard.size();
    monitor.clickOutput(0);
    monitor.clickOutput(1);
    // Output 0 is off in "01", so it is switched on with "A1S". Output 1 is on, so it gets "A2R".
    // Commands number outputs from 1.
    EXPECT_EQ(heardSince(mark), (Strings{"A1S", "A2R"}));
}

TEST_F(IoMonitorTest, FailedFirstQueryClosesTheWindow) {
    open("1");
    controller.present = false;
    // A failed first query makes pollOnce return false and asks the window to close.
    EXPECT_FALSE(monitor.pollOnce());
    EXPECT_TRUE(monitor.closeRequested());
}

// A refused read is no value: the lamps keep the last answer, the note says
// why, and polling goes on until the controller answers again.
TEST_F(IoMonitorTest, RefusedReadsKeepTheLastValuesMarkedRefused) {
    open("2");
    ASSERT_TRUE(monitor.pollOnce());
    controller.refused = {"EG1R", "SB", "XP22R"};
    // Refused reads still count as a finished poll, so the window stays open and polling goes on.
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_FALSE(monitor.closeRequested());
    EXPECT_EQ(monitor.staleNote(), "not updated: refused by the controller");
    EXPECT_EQ(monitor.inputLamp(0), Lamp::Green);
    EXPECT_EQ(monitor.statusBits(), "10001000");
    EXPECT_EQ(monitor.encoderText(0), "-42");
    controller.refused.clear();
    controller.replies["EG1R"] = "0";
    // The next answered poll clears the note and takes the new input value.
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_EQ(monitor.staleNote(), "");
    EXPECT_EQ(monitor.inputLamp(0), Lamp::Grey);
}

TEST(LampRulesTest, LimitSwitchCharacters) {
    const std::pair<char, std::pair<Lamp, Lamp>> cases[] = {
        {'2', {Lamp::Red, Lamp::Red}},   {'+', {Lamp::Red, Lamp::Green}},
        {'-', {Lamp::Green, Lamp::Red}}, {'0', {Lamp::Green, Lamp::Green}},
        {'1', {Lamp::Grey, Lamp::Grey}}, {' ', {Lamp::Grey, Lamp::Grey}}};
    // '2' lights both lamps red, '+' and '-' one each, and '0' both green. Any other character
    // leaves both grey.
    for (const auto& [c, lamps] : cases)
        EXPECT_EQ(LampRules::limitSwitch(c), lamps) << c;
}

class IoMonQraTest : public LiveFixture {
protected:
    void open(ControllerType type, const std::string& axes) {
        attach(type);
        controller.replies = {{"IAR", axes},
                              {"IVR", "QRA 3.1"},
                              {"SUI", "00+-2"},
                              {"AG1R", "10000000"},
                              {"AG2R", "01"}};
        ASSERT_TRUE(monitor.open());
        // `mark` keeps open's IAR and IVR reads out of heardSince.
        mark = controller.heard.size();
    }
    IoMonQra monitor{link, state, op};
    std::size_t mark = 0;
};

struct QraPollCase {
    ControllerType type;
    std::string axes;
    Strings expected;
};

class IoMonQraPollTest : public IoMonQraTest, public testing::WithParamInterface<QraPollCase> {};

TEST_P(IoMonQraPollTest, PollQueriesTheRowsThatExist) {
    open(GetParam().type, GetParam().axes);
    after(monitor, 100);
    // QraWra adds an AG and an EG row for the second axis. PrqAlpha reads two output groups and
    // two input groups with channel lists.
    EXPECT_EQ(heardSince(mark), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, IoMonQraPollTest,
    testing::Values(QraPollCase{ControllerType::QraWra, "1", {"AG1R", "EG1R", "SUI"}},
                    QraPollCase{
                        ControllerType::QraWra, "2", {"AG1R", "AG2R", "EG1R", "EG2R", "SUI"}},
                    QraPollCase{ControllerType::PrqAlpha,
                                "1",
                                {"AR0102030405060708", "AR0910111213141516",
                                 "ER01020304050607080910111213141516",
                                 "ER17181920212223242526272829303132", "SUI"}}));

TEST_F(IoMonQraTest, BanksFollowTheAxisCountOnQra) {
    open(ControllerType::QraWra, "2");
    EXPECT_TRUE(monitor.bankEnabled(0));
    // With two axes on QraWra only the first bank is enabled. Choosing bank 1 leaves the first
    // output at 1.
    EXPECT_FALSE(monitor.bankEnabled(1));
    monitor.chooseOutputBank(1);
    EXPECT_EQ(monitor.firstOutput(), 1);
    EXPECT_EQ(monitor.axisText(), "2");
    EXPECT_EQ(monitor.versionText(), "QRA 3.1");
}

TEST_F(IoMonQraTest, LampsAndLimitRows) {
    open(ControllerType::QraWra, "2");
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_EQ(monitor.outputLamp(0, 0), Lamp::Yellow);
    EXPECT_EQ(monitor.outputLamp(1, 1), Lamp::Yellow);
    // The limit rows are the characters after the first two: "00+-2" gives three, the '2' row is
    // red/red, and "00" gives none.
    EXPECT_EQ(monitor.limitRows(), 3);
    EXPECT_EQ(monitor.limitLamps(2), std::make_pair(Lamp::Red, Lamp::Red));
    controller.replies["SUI"] = "00";
    ASSERT_TRUE(monitor.pollOnce());
    EXPECT_EQ(monitor.limitRows(), 0);
}

TEST_F(IoMonQraTest, OutputClicksPerType) {
    open(ControllerType::QraWra, "2");
    ASSERT_TRUE(monitor.pollOnce());
    mark = controller.heard.size();
    monitor.clickOutput(0, 0);
    monitor.clickOutput(1, 3); // the reply "01" is shorter: outputs past it count as off
    // Bank 1 reply "01" is padded with zeros to output 3, which is then set: "0101". Bank 0 reply
    // "10000000" loses its first bit.
    EXPECT_EQ(heardSince(mark), (Strings{"AG1S00000000", "AG2S0101"}));
}

TEST_F(IoMonQraTest, PrqClickSendsOneOutput) {
    open(ControllerType::PrqAlpha, "1");
    ASSERT_TRUE(monitor.pollOnce());
    mark = controller.heard.size();
    monitor.clickOutput(1, 2);
    monitor.chooseOutputBank(3);
    monitor.clickOutput(0, 0);
    // PrqAlpha sends one output per command, and the chosen bank changes the output number it
    // uses.
    EXPECT_EQ(heardSince(mark), (Strings{"A111", "A491"}));
}

} // namespace

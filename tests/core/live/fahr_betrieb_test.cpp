/*
 * Drives the manual-motion window (jog, move, reference run, stop) against a scripted controller
 * on a manual clock. open() reads the axis count and then a counter and a frequency for each shown
 * slot, and later actions add step reads, motion texts and "=H" rest queries. `after` moves the
 * clock so the poll, jog-hold and rest-watch timers fire, and `mark` with sent() keeps only what
 * was sent after a given point. The helpers at the end check the text builders and the move-text
 * rule on their own.
 */
#include "link/controller_link.h"
#include "live/fahr_betrieb.h"
#include "live/motion_commands.h"
#include "live_fixture.h"

using namespace quendal;
using namespace quendal::test;

namespace {

using Strings = std::vector<std::string>;

class FahrBetriebTest : public LiveFixture {
protected:
    // Replies for all eight axes: counter "1n0", frequency 1250, step 100 and rest answer "E".
    // PrqAlpha reads its counter with P21R and the other types with P20R. Setting `mark`
    // afterwards keeps open's reads out of sent().
    void open(ControllerType type, const std::string& axes) {
        attach(type);
        const std::string counter = type == ControllerType::PrqAlpha ? "P21R" : "P20R";
        controller.replies = {{"IAR", axes}};
        for (int axis = 1; axis <= 8; ++axis) {
            const std::string n = std::to_string(axis);
            controller.replies[n + counter] = "1" + n + "0";
            controller.replies[n + "P14R"] = "1250";
            controller.replies[n + "P3R"] = "100";
            controller.replies[n + "=H"] = "E";
        }
        ASSERT_TRUE(window.open());
        mark = controller.heard.size();
    }
    Strings sent() { return heardSince(mark); }

    FahrBetrieb window{link, state, op};
    std::size_t mark = 0;
};

TEST_F(FahrBetriebTest, OpeningReadsOnlyAndFillsBothSlots) {
    open(ControllerType::QraWra, "2");
    // Opening only reads: the axis count, then counter and frequency for slots 1 and 2. No step or
    // rest query goes out yet.
    EXPECT_EQ(controller.heard, (Strings{"IAR", "1P20R", "1P14R", "2P20R", "2P14R"}));
    EXPECT_EQ(window.counterText(0), "110");
    EXPECT_EQ(window.counterText(1), "120");
    // A frequency reply of 1250 puts the slider at 12. The other way, setFrequency(1, 37) sends
    // 3700.
    EXPECT_EQ(window.sliderPosition(0), 12);
    EXPECT_TRUE(window.slotAvailable(1));
    EXPECT_TRUE(window.present(2));
    EXPECT_FALSE(window.present(3));
    EXPECT_TRUE(window.motionEnabled());
}

TEST_F(FahrBetriebTest, OneAxisPollsOneCounterAndKeepsSlotTwoShut) {
    open(ControllerType::PrqAlpha, "1");
    EXPECT_EQ(controller.heard, (Strings{"IAR", "1P21R", "1P14R"}));
    EXPECT_FALSE(window.slotAvailable(1));
    after(window, 100);
    EXPECT_EQ(sent(), Strings{"1P21R"});
    window.pressJog(FahrBetrieb::JogButton::Slot2Plus);
    // With one axis slot 2 is shut: the jog and the move on it send nothing. The only command is
    // the poll's counter query at 100 ms.
    EXPECT_FALSE(window.startMove(1, "10"));
    EXPECT_EQ(sent(), Strings{"1P21R"});
}

TEST_F(FahrBetriebTest, NoAxesOrNoLinkRefusesToOpen) {
    attach(ControllerType::Vkl);
    controller.replies = {{"IAR", "0"}};
    // Zero axes is refused like a dead link, with the same message, and the window asks to close.
    EXPECT_FALSE(window.open());
    EXPECT_TRUE(window.closeRequested());
    EXPECT_EQ(op.messageTexts(), Strings{"Data couldn't be read\r\nInterface TIMEOUT!"});
}

TEST_F(FahrBetriebTest, MoreThanEightAxesAreLimitedAndSaidOnce) {
    open(ControllerType::QraWra, "12");
    // chooseAxis reads the axis count again, yet the limit message is shown only once.
    window.chooseAxis(8);
    EXPECT_EQ(window.axisCount(), 8);
    EXPECT_EQ(op.messageTexts(), Strings{"The controller reports 12 axes; the first 8 are shown."});
}

TEST_F(FahrBetriebTest, JogReleasedWithinHoldSendsStartThenStopOnly) {
    open(ControllerType::QraWra, "2");
    window.pressJog(FahrBetrieb::JogButton::Slot1Minus);
    EXPECT_TRUE(window.jogging());
    // Released at 499 ms, before the hold switches to a continuous run, so only the step and the
    // stop go out and no "1L-".
    clock.advance(std::chrono::milliseconds(499));
    window.endJog();
    after(window, 600);
    const Strings s = sent();
    EXPECT_EQ(Strings(s.begin(), s.begin() + 3), (Strings{"1P3R", "1-100 ", "1S "}));
    EXPECT_EQ(std::count(s.begin(), s.end(), "1L- "), 0);
    EXPECT_FALSE(window.moving()) << "the rest watch saw both axes at rest";
}

TEST_F(FahrBetriebTest, HeldJogSwitchesToContinuousRunAndStopsOnRelease) {
    // A 1000 ms poll interval keeps the counter poll out of the 500 ms hold, so sent() holds only
    // jog commands.
    interval = 1000;
    open(ControllerType::QraWra, "3");
    window.clickGroup(1);
    window.clickGroup(3);
    controller.replies["3P3R"] = "40";
    window.pressJog(FahrBetrieb::JogButton::Slot1Plus);
    after(window, 500);
    // The step is read for each axis of the group (axis 3 gives 40). One text moves both, and
    // after the hold one text starts the continuous run.
    EXPECT_EQ(sent(), (Strings{"1P3R", "3P3R", "1+100 3+40 ", "1L+ 3L+ "}));
    mark = controller.heard.size();
    controller.replies["1=H"] = "N";
    // Axis 1 now answers "N", so after the stop the rest watch keeps the window moving and motion
    // stays disabled.
    window.endJog();
    EXPECT_EQ(sent(), Strings{"1S 3S "});
    EXPECT_TRUE(window.moving());
    EXPECT_FALSE(window.motionEnabled());
    after(window, 50);
    EXPECT_TRUE(window.moving()) << "\"N\" means still moving";
    controller.replies["1=H"] = "n";
    after(window, 50);
    EXPECT_FALSE(window.moving()) << "anything but exactly \"N\" is at rest";
}

TEST_F(FahrBetriebTest, ClosingDuringJogEndsItAndStopsEveryAxis) {
    open(ControllerType::Vkl, "2");
    window.pressJog(FahrBetrieb::JogButton::Slot2Plus);
    // Close ends the jog with "2S ", then stops each axis without a trailing space, and leaves no
    // timer pending.
    window.close();
    EXPECT_EQ(sent(), (Strings{"2P3R", "2+100 ", "2S ", "1S", "2S"}));
    EXPECT_FALSE(window.timers().nextDeadline().has_value());
}

// A release while another transaction holds the link (a transfer pumping
// messages) is not lost: the stop goes out once the link is free.
TEST_F(FahrBetriebTest, StopThatFindsTheLinkBusyIsSentWhenItIsFree) {
    open(ControllerType::QraWra, "2");
    window.pressJog(FahrBetrieb::JogButton::Slot1Plus);
    bool ended = false;
    link.bulkSend = true;
    link.pumpWhileWaiting = true;
    // The release comes in while the 40-byte upload holds the link, with messages pumped while
    // waiting.
    op.onPump = [&] {
        if (link.busy() && !ended) {
            ended = true;
            window.endJog();
        }
    };
    std::string reply;
    ASSERT_TRUE(link.SendCommand(std::string(40, 'P'), reply, true));
    ASSERT_TRUE(ended);
    // The stop was held back while the link was busy. The next timer run, 20 ms later, sends it
    // exactly once.
    EXPECT_EQ(std::count(controller.heard.begin(), controller.heard.end(), "1S "), 0);
    after(window, 20);
    EXPECT_EQ(std::count(controller.heard.begin(), controller.heard.end(), "1S "), 1);
}

TEST_F(FahrBetriebTest, GroupMoveIsOneTextInAscendingOrder) {
    open(ControllerType::QraWra, "4");
    window.clickGroup(3);
    window.clickGroup(1);
    // The double-click puts axis 2 in another group, so it stays out of the move. Axes go in
    // ascending order although 3 was clicked first.
    window.doubleClickGroup(2); // group 2 is another group
    EXPECT_TRUE(window.startMove(0, "+500"));
    EXPECT_EQ(sent().front(), "1+500 3+500 ");
}

struct MoveCase {
    bool relative;
    int group; // of axis 1
    std::string expected;
};

class FahrBetriebMoveTest : public FahrBetriebTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(FahrBetriebMoveTest, StartSendsTheMoveAndWaitsForRest) {
    open(ControllerType::QraWra, "2");
    if (GetParam().group != 0) {
        window.clickGroup(1);
        window.clickGroup(2);
    }
    window.setRelative(GetParam().relative);
    ASSERT_TRUE(window.startMove(0, "-12.5"));
    // A single axis gets no trailing space, and "A" marks an absolute move. Group texts give every
    // axis the same value.
    EXPECT_EQ(sent(), Strings{GetParam().expected});
    EXPECT_TRUE(window.moving());
    after(window, 50);
    // The rest watch queries each axis, 2=H last. Both answer "E", so moving ends.
    EXPECT_EQ(sent().back(), "2=H");
    EXPECT_FALSE(window.moving());
}

INSTANTIATE_TEST_SUITE_P(Moves, FahrBetriebMoveTest,
                         testing::Values(MoveCase{true, 0, "1-12.5"}, MoveCase{false, 0, "1A-12.5"},
                                         MoveCase{true, 1, "1-12.5 2-12.5 "},
                                         MoveCase{false, 1, "1A-12.5 2A-12.5 "}));

TEST_F(FahrBetriebTest, MoveTextThatIsNoNumberIsRefused) {
    open(ControllerType::QraWra, "2");
    for (const char* text : {"", "5S", "1 2", "+", "1.2.3", "500 1-9"}) {
        // Each case is refused with its own message (six texts, six messages): empty, a trailing
        // command, a space, a lone sign, two points, and a number followed by another command.
        EXPECT_FALSE(window.startMove(0, text)) << text;
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(window.moving());
    EXPECT_EQ(op.messages.size(), 6u);
}

struct ReferenceCase {
    ControllerType type;
    FahrBetrieb::ReferenceButton button;
    Strings expected; // after the rest watch
};

class FahrBetriebReferenceTest : public FahrBetriebTest,
                                 public testing::WithParamInterface<ReferenceCase> {};

TEST_P(FahrBetriebReferenceTest, ReferenceRunAndZeroingAfterRest) {
    open(GetParam().type, "2");
    window.referenceRun(GetParam().button);
    after(window, 50);
    EXPECT_EQ(sent(), GetParam().expected);
    EXPECT_FALSE(window.moving());
}

using RB = FahrBetrieb::ReferenceButton;
INSTANTIATE_TEST_SUITE_P(
    References, FahrBetriebReferenceTest,
    testing::Values(
        ReferenceCase{ControllerType::PrqAlpha, RB::Slot1Minus, {"10", "1=H", "2=H", "1P21S0"}},
        ReferenceCase{ControllerType::PrqAlpha, RB::Slot2Minus, {"20", "1=H", "2=H", "2P21S0"}},
        ReferenceCase{ControllerType::PrqAlpha, RB::Slot1Plus, {"10+", "1=H", "2=H"}},
        ReferenceCase{ControllerType::QraWra, RB::Slot1Minus, {"10-", "1=H", "2=H"}},
        ReferenceCase{ControllerType::Vkl, RB::Slot2Plus, {"20+", "1=H", "2=H"}}));

TEST_F(FahrBetriebTest, StopAlwaysWorksAndFailedRestWatchRecovers) {
    open(ControllerType::QraWra, "2");
    window.startMove(0, "100");
    // The rest query goes unanswered, so moving stays true. stopAll must still get through.
    controller.present = false; // the rest query goes unanswered
    after(window, 50);
    EXPECT_TRUE(window.moving());
    controller.present = true;
    mark = controller.heard.size();
    window.stopAll();
    // stopAll sends one stop per axis without trailing spaces, clears moving and enables motion
    // again.
    EXPECT_EQ(sent(), (Strings{"1S", "2S"}));
    EXPECT_FALSE(window.moving());
    EXPECT_TRUE(window.motionEnabled());
}

TEST_F(FahrBetriebTest, FailedPollEndsJogAndMarksCountersStale) {
    open(ControllerType::QraWra, "2");
    window.pressJog(FahrBetrieb::JogButton::Slot1Plus);
    controller.present = false;
    // A failed counter poll ends the jog, marks the counters stale and stops the Poll timer.
    after(window, 100);
    EXPECT_FALSE(window.jogging());
    EXPECT_EQ(window.staleNote(), "not updated: no answer");
    EXPECT_FALSE(window.timers().active(FahrBetrieb::Poll));
}

TEST_F(FahrBetriebTest, SliderSendsFrequencyAndAxisButtonsRename) {
    open(ControllerType::QraWra, "4");
    // A frequency of 0 is sent as 1, and 37 as 3700.
    window.setFrequency(0, 0);
    window.setFrequency(1, 37);
    EXPECT_EQ(sent(), (Strings{"1P14S1", "2P14S3700"}));
    EXPECT_EQ(MotionCommands::sliderToolTip(0), "0 Hz");
    EXPECT_EQ(window.jogText(1, true), "Axis2+ (Y+)");
    mark = controller.heard.size();
    // Choosing axis 4 puts it in slot 2 and reads everything again as open does. Labels for axis 4
    // carry no axis letter.
    window.chooseAxis(4);
    EXPECT_EQ(window.slotAxis(1), 4);
    EXPECT_EQ(window.jogText(1, true), "Axis 4+");
    EXPECT_EQ(window.referenceText(1, true), "Axis 4 M0P-");
    EXPECT_EQ(window.slotLabel(1), "Axis 4:");
    EXPECT_EQ(sent(), (Strings{"IAR", "1P20R", "1P14R", "4P20R", "4P14R"}));
}

TEST_F(FahrBetriebTest, AddressChangeRereadsBeforeTheNextPoll) {
    open(ControllerType::QraWra, "2");
    // The flag makes the next poll do a full reread before its counter queries, and the flag is
    // then cleared.
    state.addressChanged = true;
    after(window, 100);
    EXPECT_EQ(sent(), (Strings{"IAR", "1P20R", "1P14R", "2P20R", "2P14R", "1P20R", "2P20R"}));
    EXPECT_FALSE(state.addressChanged);
}

TEST(MotionCommandsTest, MoveTextAcceptsSignedDecimalsOnly) {
    for (const char* good : {"0", "+500", "-12.5", "12.", ".5"})
        EXPECT_TRUE(MotionCommands::isMoveText(good)) << good;
    for (const char* bad : {"", "-", ".", "1e5", "5 ", "5;1S", "--5", "0x10"})
        EXPECT_FALSE(MotionCommands::isMoveText(bad)) << bad;
}

TEST(MotionCommandsTest, GroupTextsCarryTrailingSpaces) {
    // In texts for more than one axis each axis part ends with a space, as "1P21S0 2P21S0 " shows.
    // The single-axis "20-" has none.
    EXPECT_EQ(MotionCommands::reference({1, 3}, true, ControllerType::PrqAlpha, true), "10 30 ");
    EXPECT_EQ(MotionCommands::reference({2}, true, ControllerType::QraWra, false), "20-");
    EXPECT_EQ(MotionCommands::zeroCounter({1, 2}, true), "1P21S0 2P21S0 ");
    EXPECT_EQ(MotionCommands::jogContinue({2, 5}, false), "2L- 5L- ");
    EXPECT_EQ(FahrBetrieb::groupIconTop(0, 1.0), 31);
    EXPECT_EQ(FahrBetrieb::groupIconTop(2, 1.0), 70);
}

} // namespace

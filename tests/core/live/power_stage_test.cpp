// Power stage settings: the scales of the controller types and one axis's
// settings read and written on the simulated controller.
#include "app/power_string_ids.h"
#include "app/string_table.h"
#include "in_process_sim.h"
#include "link/controller_link.h"
#include "live/endstufen_settings.h"
#include "live/power_stage_scale.h"
#include "live/power_stage_sheet.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quendal;
using namespace quendal::test;

namespace {

using Strings = std::vector<std::string>;

// One scale case: controller type, the fine flag (parameter 48), a slider position and the ampere
// text expected for it.
struct AmpereCase {
    ControllerType type;
    bool fine;
    int position;
    const char* text;
};

class AmpereText : public testing::TestWithParam<AmpereCase> {};

// Besides the text, each case checks the round trip: position times amperePerStep must convert
// back to the same position through positionOf.
TEST_P(AmpereText, FollowsTheTypeAndParameter48) {
    const AmpereCase& c = GetParam();
    const PowerStageScale scale(c.type, c.fine);
    EXPECT_EQ(scale.ampereText(c.position), c.text);
    EXPECT_EQ(scale.positionOf(c.position * scale.amperePerStep()), c.position);
}

// The cases give 0.1 A per step on the coarse scales and 0.04 A per step, shown with two decimals,
// on the fine VKL scale, so 25 reads 2.5 A or 1.00 A.
INSTANTIATE_TEST_SUITE_P(Scales, AmpereText,
                         testing::Values(AmpereCase{ControllerType::QraWra, false, 25, "2.5 A"},
                                         AmpereCase{ControllerType::QraWra, true, 63,
                                                    "6.3 A"}, // 48 counts on VKL only
                                         AmpereCase{ControllerType::Vkl, true, 25, "1.00 A"},
                                         AmpereCase{ControllerType::Vkl, true, 1, "0.04 A"},
                                         AmpereCase{ControllerType::Vkl, false, 25, "2.5 A"},
                                         AmpereCase{ControllerType::Vkl, false, 0, "0.0 A"}));

// The QraWra slider ends at 63 (6.3 A) with a tick every 5 positions; the fine VKL slider ends at
// 25 (1.00 A) with a tick at every position, and its resolution goes up to 256.
TEST(PowerStageScale, RangesByType) {
    const PowerStageScale qra(ControllerType::QraWra, false);
    EXPECT_EQ(qra.currentMax(), 63);
    EXPECT_EQ(qra.tickEvery(), 5);
    EXPECT_EQ(qra.resolutionMax(), 6);
    EXPECT_EQ(qra.delayMax(), 2000);
    const PowerStageScale vkl(ControllerType::Vkl, true);
    EXPECT_EQ(vkl.currentMax(), 25);
    EXPECT_EQ(vkl.tickEvery(), 1);
    EXPECT_EQ(vkl.resolutionMax(), 256);
}

// positionOf rounds to the nearest step, so 2.54 A gives 25 and 2.56 A gives 26. The maximum
// itself is accepted, while anything above it, any negative value and NaN give nullopt. On the
// fine VKL scale 1.1 A would be 27.5 steps, past 25, so it is refused.
TEST(PowerStageScale, AmperesBecomeTheNearestPositionWithinTheRange) {
    const PowerStageScale qra(ControllerType::QraWra, false);
    EXPECT_EQ(qra.positionOf(2.54), 25);
    EXPECT_EQ(qra.positionOf(2.56), 26);
    EXPECT_EQ(qra.positionOf(6.3), 63);
    EXPECT_EQ(qra.positionOf(6.4), std::nullopt);
    EXPECT_EQ(qra.positionOf(-0.1), std::nullopt);
    EXPECT_EQ(qra.positionOf(std::nan("")), std::nullopt);
    const PowerStageScale fine(ControllerType::Vkl, true);
    EXPECT_EQ(fine.positionOf(1.0), 25);
    EXPECT_EQ(fine.positionOf(1.1), std::nullopt);
}

// One resolution case: controller type, resolution index and the English text expected for it.
struct ResolutionCase {
    ControllerType type;
    int index;
    const char* english;
};

class ResolutionText : public testing::TestWithParam<ResolutionCase> {};

TEST_P(ResolutionText, ReadsAsAFraction) {
    // The string table is a single shared instance, so each case sets the language itself instead
    // of relying on the order in which the tests run.
    StringTable::instance().setLanguage(Language::English);
    const ResolutionCase& c = GetParam();
    EXPECT_EQ(PowerStageScale(c.type, false).resolutionText(c.index), c.english);
}

// On QraWra the index is a table position (3 gives 1/5, 6 gives 1/8), and the text has two spaces
// before the step word. On VKL the index is the denominator itself, 0 reads "variabel", and there
// is one space.
INSTANTIATE_TEST_SUITE_P(Types, ResolutionText,
                         testing::Values(ResolutionCase{ControllerType::QraWra, 0, "1/1  Step"},
                                         ResolutionCase{ControllerType::QraWra, 3, "1/5  Step"},
                                         ResolutionCase{ControllerType::QraWra, 4, "1/10  Step"},
                                         ResolutionCase{ControllerType::QraWra, 6, "1/8  Step"},
                                         ResolutionCase{ControllerType::Vkl, 0, "variabel"},
                                         ResolutionCase{ControllerType::Vkl, 16, "1/16 Step"},
                                         ResolutionCase{ControllerType::Vkl, 256, "1/256 Step"}));

// The step word comes from the string table, while the delay text is static and has no language
// word. English is restored at the end so that later tests see the language they expect.
TEST(PowerStageScale, GermanStepWordAndDelayText) {
    StringTable::instance().setLanguage(Language::German);
    EXPECT_EQ(PowerStageScale(ControllerType::QraWra, false).resolutionText(1), "1/2  Schritt");
    EXPECT_EQ(PowerStageScale::delayText(200), "200 ms");
    StringTable::instance().setLanguage(Language::English);
}

// The labels are compared as (position, text) pairs.
TEST(PowerStageScale, SliderScaleLabels) {
    using Labels = std::vector<std::pair<int, std::string>>;
    // Flattens the scale's labels into pairs so that whole lists can be compared with EXPECT_EQ.
    const auto labels = [](const PowerStageScale& scale) {
        Labels out;
        for (const auto& l : scale.scaleLabels())
            out.emplace_back(l.position, l.text);
        return out;
    };
    // QraWra labels every 10 positions with whole-ampere steps at one decimal. The last label sits
    // at the maximum, 63, rather than at the next multiple of 10, and it alone carries the unit.
    EXPECT_EQ(labels(PowerStageScale(ControllerType::QraWra, false)), (Labels{{0, "0"},
                                                                              {10, "1.0"},
                                                                              {20, "2.0"},
                                                                              {30, "3.0"},
                                                                              {40, "4.0"},
                                                                              {50, "5.0"},
                                                                              {63, "6.3A"}}));
    // The fine VKL slider is labelled every 5 positions (0.2 A). Its labels use one decimal even
    // though its value text uses two.
    EXPECT_EQ(labels(PowerStageScale(ControllerType::Vkl, true)),
              (Labels{{0, "0"}, {5, "0.2"}, {10, "0.4"}, {15, "0.6"}, {20, "0.8"}, {25, "1.0A"}}));
    EXPECT_EQ(labels(PowerStageScale(ControllerType::Vkl, false)).back(),
              (std::pair<int, std::string>{25, "2.5A"}));
}

// One axis page against the simulated controller.
class EndstufenSettingsTest : public testing::Test {
protected:
    // Sets English before attaching so that the messages and texts checked later are in English.
    void attach(ControllerType type) {
        StringTable::instance().setLanguage(Language::English);
        sim.addController(type);
        ASSERT_TRUE(sim.attach(link));
    }
    // Gives direct access to the simulated controller's parameter store, so that tests can plant
    // values and check writes without going through the link.
    sim::ParameterRegisterMemory& memory() {
        return sim::ParameterRegisterCommands::memoryOf(sim.controller());
    }
    // The arguments follow the order in which the page writes them back (40, 41, 42, 45, 43), so a
    // test's store call reads like the command list it expects. The tests show that 40 is Stop, 41
    // Run, 42 Boost, 45 Resolution and 43 Delay.
    void store(int axis, int p40, int p41, int p42, int p45, int p43) {
        const int values[] = {p40, p41, p42, p45, p43};
        const int numbers[] = {40, 41, 42, 45, 43};
        for (int i = 0; i < 5; ++i)
            memory().setParameter(axis, numbers[i], std::to_string(values[i]));
    }

    // Declared before link, because members are built in declaration order and link's initializer
    // uses sim.clock and op.
    InProcessSim sim;
    ScriptedOperator op;
    ControllerLink link{op, sim.clock};
};

// readVariant comes before read, so that the scale is known before the values are read. Stored
// resolution 6 reads as 1/8 on QraWra.
TEST_F(EndstufenSettingsTest, ReadsInOrderAndAppliesWhatTheOperatorSet) {
    attach(ControllerType::QraWra);
    store(2, 10, 20, 30, 6, 150);
    EndstufenSettings page(link, 2);
    ASSERT_TRUE(page.readVariant());
    ASSERT_TRUE(page.read());
    EXPECT_EQ(page.text(EndstufenSettings::Resolution), "1/8  Step");
    EXPECT_EQ(page.text(EndstufenSettings::Delay), "150 ms");
    EXPECT_FALSE(page.modified());

    ASSERT_TRUE(page.set(EndstufenSettings::Run, 25));
    EXPECT_TRUE(page.modified());
    EXPECT_EQ(page.text(EndstufenSettings::Run), "2.5 A");
    sim.clearCommands();
    // apply writes all five parameters, not only the changed one, each as axis, P, number, S,
    // value.
    ASSERT_TRUE(page.apply());
    EXPECT_EQ(sim.commands(), (Strings{"2P40S10", "2P41S25", "2P42S30", "2P45S6", "2P43S150"}));
    EXPECT_EQ(memory().parameter(2, 41), "25");
    EXPECT_EQ(memory().parameter(1, 41), "25") << "from the default set, untouched";
}

// The page is built before parameter 48 is planted, and each readVariant sends its own 1P48R, so
// the fine flag follows the controller's current value rather than a cached one.
TEST_F(EndstufenSettingsTest, FineScaleComesFromParameter48OnVkl) {
    attach(ControllerType::Vkl);
    EndstufenSettings page(link, 1);
    memory().setParameter(1, 48, "1");
    ASSERT_TRUE(page.readVariant());
    EXPECT_TRUE(page.scale().fine());
    memory().setParameter(1, 48, "0");
    ASSERT_TRUE(page.readVariant());
    EXPECT_FALSE(page.scale().fine());
    EXPECT_EQ(sim.commands(), (Strings{"1P48R", "1P48R"}));
}

// No values have been read here. Stop 26 is past the VKL slider maximum of 25 and Delay 2001 is
// past 2000, and a refused set leaves the value unknown.
TEST_F(EndstufenSettingsTest, OutOfRangeValuesAreNotTaken) {
    attach(ControllerType::Vkl);
    EndstufenSettings page(link, 1);
    EXPECT_FALSE(page.set(EndstufenSettings::Stop, 26));
    EXPECT_FALSE(page.set(EndstufenSettings::Delay, 2001));
    EXPECT_FALSE(page.set(EndstufenSettings::Resolution, -1));
    EXPECT_TRUE(page.set(EndstufenSettings::Resolution, 256));
    EXPECT_FALSE(page.known(EndstufenSettings::Stop));
}

// Reading stops at the first reply that is not a number. The failure is reported once, naming the
// command that got it, and values read before it stay known.
TEST_F(EndstufenSettingsTest, AValueThatIsNoNumberEndsTheReadingAndIsNeverWritten) {
    attach(ControllerType::QraWra);
    store(1, 10, 20, 30, 2, 100);
    memory().setParameter(1, 42, "abc");
    EndstufenSettings page(link, 1);
    EXPECT_FALSE(page.read());
    EXPECT_EQ(link.lastFailure(), LinkFailure::Garbled);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].text.find("1P42R"), std::string::npos);
    EXPECT_TRUE(page.known(EndstufenSettings::Run));
    EXPECT_FALSE(page.known(EndstufenSettings::Boost));
    sim.clearCommands();
    ASSERT_TRUE(page.apply());
    // apply writes only known values, so a garbled read never sends the unread parameters as zero.
    EXPECT_EQ(sim.commands(), (Strings{"1P40S10", "1P41S20"}))
        << "values never read are not written as zero currents";
}

// A value read from the controller is kept even above the slider's maximum. Third in the write
// order is parameter 42.
TEST_F(EndstufenSettingsTest, AStoredValueBeyondTheSliderIsWrittenBackUnchanged) {
    attach(ControllerType::Vkl);
    store(1, 10, 25, 30, 4, 200); // boost 30 lies beyond the VKL slider
    EndstufenSettings page(link, 1);
    ASSERT_TRUE(page.read());
    EXPECT_EQ(page.value(EndstufenSettings::Boost), 30);
    sim.clearCommands();
    ASSERT_TRUE(page.apply());
    EXPECT_EQ(sim.commands()[2], "1P42S30");
}

// Axis 3 does not exist, so the first write is refused and apply sends nothing after it. The error
// message quotes the refused command, and modified stays true so the operator's values are kept.
TEST_F(EndstufenSettingsTest, ARefusedWriteStopsTheSequenceAndSaysSo) {
    attach(ControllerType::QraWra);
    EndstufenSettings page(link, 3); // the controller has two axes
    page.set(EndstufenSettings::Stop, 5);
    page.set(EndstufenSettings::Run, 6);
    EXPECT_FALSE(page.apply());
    EXPECT_EQ(sim.commands(), (Strings{"3P40S5"}));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(op.messages[0].text.find("3P40S5"), std::string::npos);
    EXPECT_TRUE(page.modified());
}

// axisCount asks with S and keep sends SA. pageTitleId sends nothing: axis 1 has a letter name,
// while axis 8 falls back to its number.
TEST_F(EndstufenSettingsTest, SheetCountsAxesAndKeepsWithSa) {
    attach(ControllerType::QraWra);
    EXPECT_EQ(PowerStageSheet::axisCount(link), 2);
    EXPECT_EQ(tr(PowerStageSheet::pageTitleId(1)), "Axis X");
    EXPECT_EQ(tr(PowerStageSheet::pageTitleId(8)), "Axis 8");
    EXPECT_TRUE(PowerStageSheet::keep(link));
    EXPECT_EQ(sim.commands(), (Strings{"S", "SA"}));
}

// With no reply to S, axisCount gives nullopt and the link records a timeout rather than a garbled
// reply.
TEST_F(EndstufenSettingsTest, NoAnswerToSMeansNoSheet) {
    attach(ControllerType::QraWra);
    sim.bus.setMisbehaviour({.neverAnswer = true});
    EXPECT_EQ(PowerStageSheet::axisCount(link), std::nullopt);
    EXPECT_EQ(link.lastFailure(), LinkFailure::Timeout);
}

} // namespace

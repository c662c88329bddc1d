// The simulated NornCard of a PRQ-alpha controller, command by command.
#include "memory_card.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "program_memory.h"
#include "sim_bus.h"
#include "sim_options.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::sim;
using namespace std::chrono_literals;

namespace {

// Fixture with one PRQ-alpha controller whose commands go straight to the bus's command table,
// with no framing and no transport. Each command is judged at the fixture's own time `now`, and
// the tests move that time forward by hand to get past the card's busy periods.
class MemoryCardCommandsTest : public testing::Test {
protected:
    MemoryCardCommandsTest() { bus.addController(ControllerType::PrqAlpha); }

    // Status byte and text of one command at time `now` (from the test's start).
    std::pair<char, std::string> ask(const std::string& command) {
        // Passing `now` lets the card compare the command's time with the end of its current busy
        // period.
        const SimReply reply = bus.commands().dispatch(bus.controller(0), bus, command, now);
        return {reply.status, reply.text};
    }
    std::string text(const std::string& command) { return ask(command).second; }
    bool acked(const std::string& command) { return ask(command).first == ctl::ACK; }
    // These accessors return the controller's own state objects, so a test can prepare the card,
    // program memory and values directly, then check what the commands did to them.
    MemoryCard& card() { return bus.controller(0).state<MemoryCard>(); }
    ProgramMemory& programs() { return bus.controller(0).state<ProgramMemory>(); }
    ParameterRegisterMemory& values() {
        return ParameterRegisterCommands::memoryOf(bus.controller(0));
    }

    SimBus bus;
    // Starts one hour past the clock's epoch. Tests only ever add to it, so later commands always
    // carry later times.
    Clock::time_point now = Clock::time_point{} + 1h;
};

TEST_F(MemoryCardCommandsTest, SaveListLoadAndDeleteEachKind) {
    // With no busy time after a save, the next save is accepted at once, at the same `now`.
    card().busyAfterSave = 0ms;
    programs().store("DEMO", {"MA 1", "WA 2"});
    values().setParameter(2, 17, "4000");
    // Register 12 is set to -500 so the register save has a value that can be checked after
    // loading, when "R12S7" has overwritten it.
    ASSERT_TRUE(acked("R12S-500"));
    EXPECT_TRUE(acked("SPCARDP"));
    EXPECT_TRUE(acked("SAPAR"));
    EXPECT_TRUE(acked("SRREG"));

    // Each entry is the kind letter plus the name in an 8-character field, then the size.
    // "P"+"CARDP" fills 6 and is followed by 2 spaces; "A"+"PAR" fills 4 and is followed by 4. A
    // fourth entry does not exist, so IM4 gets a NAK.
    EXPECT_EQ(text("IM1"), "PCARDP  2");
    EXPECT_EQ(text("IM2"), "APAR    34");
    EXPECT_EQ(text("IM3"), "RREG    200");
    EXPECT_EQ(ask("IM4").first, ctl::NAK);

    // The controller's working memory changes; loading brings the card's back.
    programs().clear();
    values().setParameter(2, 17, "1");
    ASSERT_TRUE(acked("R12S7"));
    EXPECT_TRUE(acked("LPCARDP"));
    EXPECT_TRUE(acked("LAPAR"));
    EXPECT_TRUE(acked("LRREG"));
    ASSERT_NE(programs().find("CARDP"), nullptr);
    EXPECT_EQ(*programs().find("CARDP"), (std::vector<std::string>{"MA 1", "WA 2"}));
    EXPECT_EQ(values().parameter(2, 17), "4000");
    EXPECT_EQ(values().registerValue(12), "-500");

    // The first delete removes the program from the card and the second finds nothing, so SM
    // reports kNotOnCard. The listing then moves up, so IM1 shows the parameter set.
    EXPECT_TRUE(acked("QDMPCARDP"));
    EXPECT_FALSE(acked("QDMPCARDP"));
    EXPECT_EQ(text("SM"), MemoryCard::kNotOnCard);
    EXPECT_FALSE(acked("LPCARDP"));
    EXPECT_EQ(text("IM1"), "APAR    34");
}

TEST_F(MemoryCardCommandsTest, ExistingNameIsRefusedWithStatusFive) {
    card().busyAfterSave = 0ms;
    card().put('A', "PAR", {"1"});
    programs().store("PAR", {"X"});
    // The card already holds a parameter set named PAR, so the save is refused. SM gives the
    // reason code 5, and the card's data stays as put.
    EXPECT_EQ(ask("SAPAR").first, ctl::NAK);
    EXPECT_EQ(text("SM"), "5");
    EXPECT_EQ(card().find('A', "PAR")->data, std::vector<std::string>{"1"});
    EXPECT_TRUE(acked("SPPAR")) << "a program may share the name of a parameter set";
    EXPECT_FALSE(acked("SPTOOLONG"));
}

TEST_F(MemoryCardCommandsTest, BusyAfterASaveAndWhileFormatting) {
    // Worked times: a save makes SM report "A" for exactly 300 ms, and at +300 ms it reads "0". A
    // format ("QDM*.*") keeps the card busy for 2 s, so SM is still "A" at +1999 ms and "0" at
    // +2000 ms. By then the card is empty.
    card().busyAfterSave = 300ms;
    card().formatTime = 2s;
    programs().store("P1", {"X"});
    ASSERT_TRUE(acked("SPP1"));
    EXPECT_EQ(text("SM"), "A");
    EXPECT_FALSE(acked("SPP2")) << "a busy card takes no command";
    now += 300ms;
    EXPECT_EQ(text("SM"), "0");

    EXPECT_TRUE(acked("QDM*.*"));
    now += 1999ms;
    EXPECT_EQ(text("SM"), "A");
    now += 1ms;
    EXPECT_EQ(text("SM"), "0");
    EXPECT_TRUE(card().objects().empty());
}

// SM reason codes as these commands leave them: 3 when the card's capacity is 0, 2 when the named
// program is not in the controller, and 1 while no card is present. Without a card, listing,
// saving and formatting are all refused.
TEST_F(MemoryCardCommandsTest, FullCardMissingCardAndNothingToSave) {
    card().capacity = 0;
    EXPECT_FALSE(acked("SAPAR"));
    EXPECT_EQ(text("SM"), "3");
    card().capacity = 5;
    EXPECT_FALSE(acked("SPNONE")) << "the controller holds no program";
    EXPECT_EQ(text("SM"), "2");
    card().present = false;
    EXPECT_FALSE(acked("IM1"));
    EXPECT_FALSE(acked("SRREG"));
    EXPECT_FALSE(acked("QDM*.*"));
    EXPECT_EQ(text("SM"), "1");
}

TEST_F(MemoryCardCommandsTest, OtherFamiliesHaveNoCard) {
    SimBus qra;
    qra.addController(ControllerType::QraWra, '0');
    // These dispatch calls give no time. The QRA/WRA family answers NAK to both card commands.
    EXPECT_EQ(qra.commands().dispatch(qra.controller(0), qra, "IM1").status, ctl::NAK);
    EXPECT_EQ(qra.commands().dispatch(qra.controller(0), qra, "SM").status, ctl::NAK);
}

TEST(MemoryCardOptions, ConfigureTheCard) {
    std::string error;
    // "--no-card" clears `present`, and the three numeric options set capacity, busy time and
    // format time in the units their names carry. A non-numeric busy time makes parse fail.
    const auto options = SimOptions::parse({"--type", "prq", "--no-card", "--card-capacity", "4",
                                            "--card-busy-ms", "50", "--card-format-ms", "700"},
                                           error);
    ASSERT_TRUE(options) << error;
    const auto bus = options->makeBus();
    const MemoryCard& card = bus->controller(0).state<MemoryCard>();
    EXPECT_FALSE(card.present);
    EXPECT_EQ(card.capacity, 4u);
    EXPECT_EQ(card.busyAfterSave, 50ms);
    EXPECT_EQ(card.formatTime, 700ms);
    EXPECT_FALSE(SimOptions::parse({"--card-busy-ms", "x"}, error));
}

} // namespace

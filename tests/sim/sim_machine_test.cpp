/*
 * Drives a simulated controller through ControllerLink with a ScriptedOperator on the simulator's
 * manual clock, so axes move only when a test advances sim.clock. Each fixture test calls start
 * first, then reads state through commands or directly through machine(). The checks cover move
 * timing, continuous and reference runs, counter offsets, travel limits, inputs and outputs per
 * family, and command-line options that shape the machine.
 */
#include "in_process_sim.h"
#include "link/controller_link.h"
#include "machine_commands.h"
#include "scripted_operator.h"
#include "sim_machine.h"
#include "sim_options.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;
using namespace std::chrono_literals;

namespace {

class SimMachineTest : public testing::Test {
protected:
    // Must run before ask: it sizes the axes, attaches the link and sets every axis to 1000 steps
    // per second, the rate the timing checks assume. A failed attach returns from this helper
    // only.
    void start(ControllerType type, int axes = 2) {
        sim.addController(type);
        sim::MachineCommands::setAxes(sim.controller(), axes);
        ASSERT_TRUE(sim.attach(link));
        for (int axis = 1; axis <= axes; ++axis)
            ask(std::to_string(axis) + "P14S1000"); // 1000 steps per second
    }
    std::string ask(const std::string& command) {
        std::string reply;
        EXPECT_TRUE(link.SendCommand(command, reply, true)) << command;
        return reply;
    }
    sim::SimMachine& machine() { return sim::MachineCommands::machineOf(sim.controller()); }

    InProcessSim sim;
    ScriptedOperator op;
    ControllerLink link{op, sim.clock};
};

// At 1000 steps per second the 500-step move takes 500 ms: at 250 ms it runs near step 250, and by
// 650 ms it has ended at exactly 500. The absolute moves then need 600 and 300 ms, both within the
// next second.
TEST_F(SimMachineTest, MoveRunsAtTheRunFrequencyAndEndsAtItsTarget) {
    start(ControllerType::QraWra);
    ask("1+500");
    sim.clock.advance(250ms);
    EXPECT_EQ(ask("1=H"), "N");
    const long halfway = std::stol(ask("1P20R"));
    EXPECT_GT(halfway, 200);
    EXPECT_LT(halfway, 300);
    sim.clock.advance(400ms);
    EXPECT_NE(ask("1=H"), "N");
    EXPECT_EQ(ask("1P20R"), "500");
    EXPECT_EQ(ask("1P22R"), "500") << "the encoder follows";
    ask("1A-100 2A300 ");
    sim.clock.advance(1s);
    EXPECT_EQ(ask("1P20R"), "-100");
    EXPECT_EQ(ask("2P20R"), "300");
}

// Running negative at 1000 steps per second covers about 2000 steps in 2 s, hence the -1900 bound;
// after stop the position must hold for another second.
TEST_F(SimMachineTest, ContinuousRunLastsUntilStop) {
    start(ControllerType::Vkl);
    ask("2+10 ");
    ask("2L- ");
    sim.clock.advance(2s);
    EXPECT_EQ(ask("2=H"), "N");
    ask("2S ");
    const std::string stopped = ask("2P20R");
    EXPECT_LT(std::stol(stopped), -1900);
    sim.clock.advance(1s);
    EXPECT_EQ(ask("2P20R"), stopped);
    EXPECT_EQ(ask("2=H"), "E");
}

struct ReferenceCase {
    ControllerType type;
    std::string command;
    std::string counter;
};

class SimMachineReferenceTest : public SimMachineTest,
                                public testing::WithParamInterface<ReferenceCase> {};

// The move to 300 ends in the first second; the reference run still moves 100 ms after it starts
// and has ended within 10 s, leaving the counter at zero.
TEST_P(SimMachineReferenceTest, ReferenceRunStopsAtTheInitiatorAndZeroes) {
    start(GetParam().type);
    ask("1+300");
    sim.clock.advance(1s);
    ask(GetParam().command);
    sim.clock.advance(100ms);
    EXPECT_EQ(ask("1=H"), "N");
    sim.clock.advance(10s);
    EXPECT_EQ(ask("1=H"), "E");
    EXPECT_EQ(ask("1" + GetParam().counter), "0");
    EXPECT_EQ(ask("SE").substr(0, 4), "0308") << "at rest, referenced, power stage on";
}

INSTANTIATE_TEST_SUITE_P(Types, SimMachineReferenceTest,
                         testing::Values(ReferenceCase{ControllerType::QraWra, "10-", "P20R"},
                                         ReferenceCase{ControllerType::PrqAlpha, "10", "P21R"},
                                         ReferenceCase{ControllerType::Vkl, "10+", "P20R"}));

// Setting the counter to 0 at 200 and then moving 50 reads 50, so the write shifted the origin,
// not the axis.
TEST_F(SimMachineTest, CounterWriteMovesTheOriginNotTheAxis) {
    start(ControllerType::PrqAlpha);
    ask("1+200");
    sim.clock.advance(1s);
    ask("1P21S0");
    ask("1+50");
    sim.clock.advance(1s);
    EXPECT_EQ(ask("1P21R"), "50");
}

// With a travel of 100 the 500-step move stops at 100 and SUI shows '+'; moving 250 steps back
// shows '-' in its place.
TEST_F(SimMachineTest, TravelLimitTripsTheLimitSwitch) {
    start(ControllerType::QraWra, 3);
    machine().setTravel(100);
    EXPECT_EQ(ask("SUI"), "00000");
    ask("2+500");
    sim.clock.advance(1s);
    EXPECT_EQ(ask("2P20R"), "100");
    EXPECT_EQ(ask("SUI"), "000+0");
    EXPECT_EQ(ask("SB")[5], '1') << "emergency stop limit switch, bit 2";
    EXPECT_EQ(ask("SE").substr(4, 4), "0128");
    ask("2-250");
    sim.clock.advance(1s);
    EXPECT_EQ(ask("SUI"), "000-0");
}

// Output group 2 starts at output 9, so the third character sets output 11; input 18 is the second
// character of input group 2, which starts at 17.
TEST_F(SimMachineTest, OutputsAndInputsPerFamily) {
    start(ControllerType::QraWra, 4);
    machine().setInput(18, true);
    ask("AG2S00100001");
    EXPECT_EQ(ask("AG2R"), "00100001");
    EXPECT_TRUE(machine().output(11));
    EXPECT_EQ(ask("EG2R"), "0100000000000000");
    EXPECT_EQ(ask("IAR"), "4");
}

// AR answers one character per listed two-digit output number, so output 11 is the third of 09 to
// 16; ER does the same for inputs.
TEST_F(SimMachineTest, PrqOutputsByNumber) {
    start(ControllerType::PrqAlpha);
    ask("A111");
    EXPECT_EQ(ask("AR0910111213141516"), "00100000");
    ask("A110");
    EXPECT_EQ(ask("AR11"), "0");
    machine().setInput(2, true);
    EXPECT_EQ(ask("ER0102"), "01");
}

TEST_F(SimMachineTest, VklOutputsAdTemperatureAndPowerStage) {
    start(ControllerType::Vkl);
    ask("A3S");
    EXPECT_EQ(ask("AG1R"), "00100000");
    ask("A3R");
    EXPECT_EQ(ask("AG1R"), "00000000");
    EXPECT_EQ(ask("AD1R"), "512");
    EXPECT_EQ(ask("XP48R"), "1");
    EXPECT_EQ(ask("YP49R"), "45");
    ask("YP49S60");
    EXPECT_EQ(ask("YP49R"), "60") << "a sent temperature is reported back";
    for (const std::string& outOfRange :
         {std::string("6150861500"), std::string("-6150861500"), std::string(400, '9')}) {
        ask("YP49S" + outOfRange);
        EXPECT_EQ(ask("YP49R"), "60") << "a temperature no int holds is not taken: " << outOfRange;
    }
    machine().axes[1].powerStageError = true;
    EXPECT_EQ(ask("SE").substr(4, 4), "0101");
    EXPECT_EQ(ask("SB")[4], '1') << "power stage error of an axis, bit 3";
}

// Stored indices are zero-based: --input 7 sets inputs[6] and --power-stage-error 2 flags axes[1];
// --travel 50 leaves the first axis 50 steps below its maximum travel.
TEST(SimMachineOptions, CommandLineSetsTheMachine) {
    std::string error;
    const auto options =
        sim::SimOptions::parse({"--type", "vkl", "--axes", "3", "--travel", "50", "--input", "7",
                                "--temperature", "85", "--power-stage-error", "2"},
                               error);
    ASSERT_TRUE(options) << error;
    auto bus = options->makeBus();
    sim::SimMachine& machine = sim::MachineCommands::machineOf(bus->controller(0));
    EXPECT_EQ(machine.axes.size(), 3u);
    EXPECT_EQ(machine.inputs[6], '1');
    EXPECT_TRUE(machine.axes[1].powerStageError);
    EXPECT_EQ(machine.axes[0].temperature, 85);
    EXPECT_EQ(machine.axes[0].maxTravel - machine.axes[0].position, 50);
    EXPECT_FALSE(sim::SimOptions::parse({"--axes", "9"}, error));
    EXPECT_EQ(error, "--axes: '9' is not a number from 1 to 8");
}

} // namespace

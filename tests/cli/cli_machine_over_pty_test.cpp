// position, move, reference, stop, frequency, io, output and status against
// the simulated controller's machine on a real pseudo-terminal.
#include "cli_over_pty.h"
#include "machine_commands.h"
#include "sim_machine.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::cli;

namespace {

// Fixture that builds the simulator only in start(), so each test or parameter picks the
// controller type; every run() needs start() first.
class CliMachine : public testing::Test {
protected:
    void start(ControllerType type, const char* name) {
        sim = std::make_unique<CliOverPty>(type, false);
        typeName = name;
        {
            const auto lock = sim->bus.lock();
            // Gives the controller two axes under the bus lock, then sets frequency 20000 on both
            // through the CLI itself.
            sim::MachineCommands::setAxes(sim->bus.controller(0), 2);
        }
        ASSERT_EQ(run({"frequency", "1", "20000"}), ExitOk) << sim->err.str();
        ASSERT_EQ(run({"frequency", "2", "20000"}), ExitOk) << sim->err.str();
    }
    // Prepends --type; CliOverPty::run adds the port and --lang en.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--type", typeName});
        return sim->run(args);
    }
    std::string out() const { return sim->out.str(); }
    // Runs act on controller 0's machine while holding the bus lock and returns its result.
    template <typename F> auto withMachine(F act) {
        const auto lock = sim->bus.lock();
        return act(sim::MachineCommands::machineOf(sim->bus.controller(0)));
    }

    std::unique_ptr<CliOverPty> sim;
    std::string typeName;
};

TEST_F(CliMachine, MoveWaitsForRestAndEndsAtTheRightCounter) {
    start(ControllerType::QraWra, "qra");
    // A plain move returns only when the axis is at rest and prints the final counter, which the
    // check two lines down confirms.
    ASSERT_EQ(run({"move", "1", "+500"}), ExitOk) << sim->err.str();
    EXPECT_EQ(out(), "axis 1: 500\n");
    EXPECT_FALSE(withMachine([](sim::SimMachine& m) { return m.moving(1); }));
    ASSERT_EQ(run({"move", "2", "-200", "--absolute"}), ExitOk);
    EXPECT_EQ(out(), "axis 2: -200\n");
    ASSERT_EQ(run({"position"}), ExitOk);
    EXPECT_EQ(out(), "axis 1: 500\naxis 2: -200\n");
    // In JSON the counters are strings.
    ASSERT_EQ(run({"position", "--json"}), ExitOk);
    EXPECT_EQ(out(), R"({"axes":[{"axis":1,"counter":"500"},{"axis":2,"counter":"-200"}]})"
                     "\n");
}

TEST_F(CliMachine, NoWaitReturnsWhileTheAxisRunsAndStopHaltsIt) {
    start(ControllerType::Vkl, "vkl");
    // With --no-wait the command returns while the 100000 move is still running; stop then halts
    // it.
    ASSERT_EQ(run({"move", "1", "100000", "--no-wait"}), ExitOk);
    EXPECT_TRUE(withMachine([](sim::SimMachine& m) { return m.moving(1); }));
    ASSERT_EQ(run({"stop"}), ExitOk);
    EXPECT_FALSE(withMachine([](sim::SimMachine& m) { return m.moving(1); }));
}

struct ReferenceCase {
    ControllerType type;
    const char* name;
    // Argument after the axis number, as the CLI spells the direction.
    const char* direction;
};

class CliReference : public CliMachine, public testing::WithParamInterface<ReferenceCase> {};

// From counter 700 a reference run ends at 0 with the axis flagged referenced; the direction is
// per type, plus for vkl and minus for the others.
TEST_P(CliReference, ReferenceRunEndsWithTheCounterAtZero) {
    start(GetParam().type, GetParam().name);
    ASSERT_EQ(run({"move", "1", "700"}), ExitOk);
    ASSERT_EQ(run({"reference", "1", GetParam().direction}), ExitOk) << sim->err.str();
    EXPECT_EQ(out(), "axis 1: 0\n");
    EXPECT_TRUE(withMachine([](sim::SimMachine& m) { return m.axes[0].referenced; }));
}

INSTANTIATE_TEST_SUITE_P(Types, CliReference,
                         testing::Values(ReferenceCase{ControllerType::QraWra, "qra", "minus"},
                                         ReferenceCase{ControllerType::PrqAlpha, "prq", "minus"},
                                         ReferenceCase{ControllerType::Vkl, "vkl", "plus"}));

TEST_F(CliMachine, IoReportsTrippedLimitSwitches) {
    start(ControllerType::QraWra, "qra");
    withMachine([](sim::SimMachine& m) {
        // Travel is limited to 100 and input 2 is set, so the move to 500 ends at 100; the inputs
        // string shows input 2 as its second character, so input 1 is leftmost.
        m.setTravel(100);
        m.setInput(2, true);
    });
    ASSERT_EQ(run({"move", "2", "500"}), ExitOk);
    EXPECT_EQ(out(), "axis 2: 100\n");
    ASSERT_EQ(run({"io"}), ExitOk) << sim->err.str();
    EXPECT_EQ(out(), "inputs:  01000000000000000000000000000000\n"
                     "outputs: 0000000000000000\n"
                     "limit switches axis 1: plus free, minus free\n"
                     "limit switches axis 2: plus ACTIVE, minus free\n");
    ASSERT_EQ(run({"io", "--json"}), ExitOk);
    EXPECT_NE(out().find(R"({"axis":2,"minus":"free","plus":"ACTIVE"})"), std::string::npos)
        << out();
}

struct OutputCase {
    ControllerType type;
    const char* name;
    // Output number as text, passed to the CLI and parsed by the test.
    const char* number;
};

class CliOutput : public CliMachine, public testing::WithParamInterface<OutputCase> {};

TEST_P(CliOutput, SwitchesAndReadsBack) {
    start(GetParam().type, GetParam().name);
    // The number is parsed so the test can also prove the next output stayed off, that is, only
    // the named output switched.
    const int number = std::stoi(GetParam().number);
    ASSERT_EQ(run({"output", GetParam().number, "on"}), ExitOk) << sim->err.str();
    EXPECT_EQ(out(), "output " + std::string(GetParam().number) + ": on\n");
    EXPECT_TRUE(withMachine([&](sim::SimMachine& m) { return m.output(number); }));
    EXPECT_FALSE(withMachine([&](sim::SimMachine& m) { return m.output(number + 1); }));
    ASSERT_EQ(run({"output", GetParam().number, "off"}), ExitOk);
    EXPECT_EQ(out(), "output " + std::string(GetParam().number) + ": off\n");
    EXPECT_FALSE(withMachine([&](sim::SimMachine& m) { return m.output(number); }));
}

INSTANTIATE_TEST_SUITE_P(Types, CliOutput,
                         testing::Values(OutputCase{ControllerType::QraWra, "qra", "11"},
                                         OutputCase{ControllerType::Vkl, "vkl", "3"},
                                         OutputCase{ControllerType::PrqAlpha, "prq", "5"}));

TEST_F(CliMachine, StatusAfterAPowerStageError) {
    start(ControllerType::Vkl, "vkl");
    withMachine([](sim::SimMachine& m) {
        // axes[1] is axis 2 and gets the overcurrent line; axis 1's temperature 74 is reported as
        // X, while Y shows an unchanged 45.
        m.axes[1].powerStageError = true;
        m.axes[0].temperature = 74;
    });
    ASSERT_EQ(run({"status"}), ExitOk) << sim->err.str();
    EXPECT_EQ(out(), "axis 1: Powerstage Activated, Motor Stops\n"
                     "axis 2: Powerstage Overcurrent, Motor Stops\n"
                     "general: Power stage error of an axis\n"
                     "power stage temperature X: 74 °C\n"
                     "power stage temperature Y: 45 °C\n"
                     "autorun: \n");
}

TEST_F(CliMachine, UsageErrorsAndALinkThatDoesNotAnswer) {
    start(ControllerType::QraWra, "qra");
    // Each malformed argument exits ExitUsage: a counter containing a letter, axis 9, direction up
    // and state maybe.
    EXPECT_EQ(run({"move", "1", "5S"}), ExitUsage);
    EXPECT_NE(sim->err.str().find("is not a number"), std::string::npos);
    EXPECT_EQ(run({"move", "9", "5"}), ExitUsage);
    EXPECT_EQ(run({"reference", "1", "up"}), ExitUsage);
    EXPECT_EQ(run({"output", "3", "maybe"}), ExitUsage);
    {
        const auto lock = sim->bus.lock();
        // A fresh SimMisbehaviour replaces any earlier one; with neverAnswer set and a 200 ms
        // timeout, position fails quickly with ExitLinkFailed.
        sim::SimMisbehaviour silent;
        silent.neverAnswer = true;
        sim->bus.setMisbehaviour(silent);
    }
    EXPECT_EQ(run({"--timeout", "200", "position"}), ExitLinkFailed);
}

} // namespace

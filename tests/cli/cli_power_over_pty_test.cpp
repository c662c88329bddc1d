// current and password against the simulated controller on a real
// pseudo-terminal: settings written and read back, and a locked controller
// that refuses a program until its password came in on standard input.
#include "cli_over_pty.h"
#include "controller_protection.h"
#include "in_process_sim.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "program_memory.h"
#include "sim_frame_log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace quendal;
using namespace quendal::cli;
namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Each test holds one simulator at a time. start must run before run, out, err or withController,
// since they all go through sim.
class CliPower : public testing::Test {
protected:
    // start replaces any earlier simulator, so a test can change the controller type after SetUp.
    // typeName is kept because run sends it as --type on every call.
    void start(ControllerType type, const char* name) {
        sim = std::make_unique<CliOverPty>(type, false);
        typeName = name;
    }
    // Every call gets the common options in front: run({"current", "2"}) runs "--type qra
    // --timeout 500 current 2" on a qra simulator. input points at a stream local to this call, so
    // it is set back to null before the stream goes away.
    int run(std::vector<std::string> args, const std::string& input = {}) {
        std::istringstream in(input);
        sim->input = &in;
        args.insert(args.begin(), {"--type", typeName, "--timeout", "500"});
        const int status = sim->run(args);
        sim->input = nullptr;
        return status;
    }
    std::string out() const { return sim->out.str(); }
    std::string err() const { return sim->err.str(); }
    // f runs while the bus lock is held, and its result is passed back. Tests read or change
    // controller 0 only through this.
    template <class F> auto withController(F f) {
        const auto lock = sim->bus.lock();
        return f(sim->bus.controller(0));
    }
    // The value comes back as the string the controller's parameter memory holds. After "current 2
    // --run 2.5" on qra, parameter(2, 41) is "25".
    std::string parameter(int axis, int number) {
        return withController([&](sim::SimController& c) {
            return sim::ParameterRegisterCommands::memoryOf(c).parameter(axis, number);
        });
    }
    // The commands the controller heard, without frame and address.
    Strings heard() {
        const auto lock = sim->bus.lock();
        return test::InProcessSim::commandsHeardBy(sim->bus);
    }
    // heard() reads the bus log, so emptying it here leaves only the commands sent after this
    // point.
    void clearHeard() {
        const auto lock = sim->bus.lock();
        sim->bus.log().clear();
    }

    std::unique_ptr<CliOverPty> sim;
    std::string typeName;
};

// A write is framed by "S" and "SA", with the read "2P48R" first. Only the given options are
// written, each to its own parameter: run current to 41, resolution to 45 and delay to 150.
TEST_F(CliPower, CurrentWritesTheGivenValuesKeepsThemAndReadsThemBack) {
    start(ControllerType::QraWra, "qra");
    clearHeard();
    ASSERT_EQ(run({"current", "2", "--run", "2.5", "--resolution", "4", "--delay", "150"}), ExitOk)
        << err();
    const Strings commands = heard();
    ASSERT_GE(commands.size(), 6u);
    EXPECT_EQ(Strings(commands.begin(), commands.begin() + 6),
              (Strings{"S", "2P48R", "2P41S25", "2P45S4", "2P43S150", "SA"}));
    // At 0.1 A a step, 2.5 A becomes position 25: 2.5 / 0.1 = 25.
    EXPECT_EQ(parameter(2, 41), "25");
    EXPECT_EQ(parameter(2, 40), "10") << "not given, not written";
    // Read back, resolution index 4 shows as "1/10 Step", and boost keeps its held value of 30.
    ASSERT_EQ(run({"current", "2"}), ExitOk);
    EXPECT_EQ(out(), "axis 2 (Axis Y), 0.1 A a step\n"
                     "Stop current:     1.0 A (10)\n"
                     "Run current:      2.5 A (25)\n"
                     "Boost current:    3.0 A (30)\n"
                     "Step resolution:  1/10  Step (4)\n"
                     "Delay time:       150 ms\n");
}

// VKL counts 0.04 A a step, so 0.2 A gives 5 and 1.0 A gives 25. Boost prints with two decimals.
TEST_F(CliPower, VklFineScaleAndOutOfRangeValuesWriteNothing) {
    start(ControllerType::Vkl, "vkl");
    ASSERT_EQ(run({"current", "1", "--stop", "0.2", "--boost", "1.0"}), ExitOk) << err();
    EXPECT_EQ(parameter(1, 40), "5");
    EXPECT_EQ(parameter(1, 42), "25");
    EXPECT_NE(out().find("Boost current:    1.00 A (25)"), std::string::npos) << out();
    clearHeard();
    // Each of the three calls must end in a usage error. The first is refused as a whole, though
    // its --stop 0.2 alone is valid.
    for (const Strings& args :
         {Strings{"current", "1", "--stop", "0.2", "--run", "1.04"},
          Strings{"current", "1", "--resolution", "257"}, Strings{"current", "3"}}) {
        EXPECT_EQ(run(args), ExitUsage) << args.back();
        EXPECT_FALSE(err().empty());
    }
    // A value write carries an 'S' after its first two characters, as in "1P41S25". Reads like
    // "1P48R" and the bare "S" or "SA" have none there. So any hit here means a refused run still
    // wrote a value.
    for (const std::string& command : heard())
        EXPECT_EQ(command.find('S', 2), std::string::npos) << command << " written";
    // Run current keeps its held value, so the refused --run 1.04 changed nothing.
    EXPECT_EQ(parameter(1, 41), "25");
}

// --json: one object on stdout, the values as the controller holds them
// (current prints what it read back after writing); nothing on a refusal.
struct JsonRow {
    const char* name;
    ControllerType type;
    const char* typeName;
    // These are the words after the common options that run puts in front.
    Strings args;
    // This is the exit code the row expects.
    int status;
    const char* json; // empty: nothing on stdout
};

class CliPowerJson : public CliPower, public testing::WithParamInterface<JsonRow> {};

// Every row starts from the same locked controller: password set and programs protected. The
// QraLocked row therefore reads enabled false with programs protected.
TEST_P(CliPowerJson, PrintsOneObject) {
    const JsonRow& row = GetParam();
    start(row.type, row.typeName);
    withController([](sim::SimController& c) {
        auto& protection = c.state<sim::ControllerProtection>();
        protection.setPassword("geheim");
        protection.setProtection(sim::ControllerProtection::Programs);
    });
    ASSERT_EQ(run(row.args), row.status) << err();
    if (std::string(row.json).empty())
        EXPECT_EQ(out(), "");
    else
        EXPECT_EQ(nlohmann::json::parse(out()), nlohmann::json::parse(row.json)) << out();
}

// Each row is named by its name field. QraCurrentAfterWrite: --boost 4.1 at 0.1 A a step gives
// position 41. VklFineScale: --run 0.6 at 0.04 A a step gives position 15.
INSTANTIATE_TEST_SUITE_P(
    Rows, CliPowerJson,
    testing::Values(
        JsonRow{"QraCurrentAfterWrite", ControllerType::QraWra, "qra",
                Strings{"current", "2", "--boost", "4.1", "--json"}, ExitOk,
                R"({"axis": 2, "name": "Axis Y", "amperePerStep": 0.1, "fineScale": false,
                    "stopCurrent": {"position": 10, "amperes": 1.0},
                    "runCurrent": {"position": 25, "amperes": 2.5},
                    "boostCurrent": {"position": 41, "amperes": 4.1},
                    "stepResolution": {"index": 3, "text": "1/5  Step"}, "delayMs": 200})"},
        JsonRow{"VklFineScale", ControllerType::Vkl, "vkl",
                Strings{"current", "1", "--run", "0.6", "--json"}, ExitOk,
                R"({"axis": 1, "name": "Axis X", "amperePerStep": 0.04, "fineScale": true,
                    "stopCurrent": {"position": 10, "amperes": 0.4},
                    "runCurrent": {"position": 15, "amperes": 0.6},
                    "boostCurrent": {"position": 30, "amperes": 1.2},
                    "stepResolution": {"index": 4, "text": "1/4 Step"}, "delayMs": 200})"},
        JsonRow{"PrqHasNoPowerStageSettings", ControllerType::PrqAlpha, "prq",
                Strings{"current", "1", "--json"}, ExitUsage, ""},
        JsonRow{"QraLocked", ControllerType::QraWra, "qra", Strings{"password", "status", "--json"},
                ExitOk, R"({"enabled": false, "protection": 1, "protected": ["programs"]})"},
        JsonRow{"PrqRefusesPassword", ControllerType::PrqAlpha, "prq",
                Strings{"password", "status", "--json"}, ExitRefused, ""}),
    [](const testing::TestParamInfo<JsonRow>& param) { return std::string(param.param.name); });

// Each test starts on a qra controller locked with "geheim" and protecting programs. It also gets
// a two-line program file in a folder that TearDown removes.
class CliPassword : public CliPower {
protected:
    void SetUp() override {
        start(ControllerType::QraWra, "qra");
        withController([](sim::SimController& c) {
            auto& protection = c.state<sim::ControllerProtection>();
            protection.setPassword("geheim");
            protection.setProtection(sim::ControllerProtection::Programs);
        });
        fs::create_directories(dir);
        std::ofstream(dir / "demo.apr") << "MR 10\r\nMR -10\r\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    // This is true once the controller's program memory holds a program of that name.
    bool stored(const std::string& name) {
        return withController([&](sim::SimController& c) {
            return c.state<sim::ProgramMemory>().find(name) != nullptr;
        });
    }
    // Both streams are searched, so a password read from standard input must appear in neither.
    void expectNotShown(const std::string& secret) {
        EXPECT_EQ(out().find(secret), std::string::npos) << out();
        EXPECT_EQ(err().find(secret), std::string::npos) << err();
    }

    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    fs::path dir = fs::temp_directory_path() / ("qv-cli-pw-" + std::to_string(::getpid()));
};

// The order matters. The send is refused while locked, a wrong password is refused without echo,
// and only after the right one does the same send store DEMO.
TEST_F(CliPassword, ProgramIsRefusedUntilThePasswordCameFromStandardInput) {
    const std::string file = (dir / "demo.apr").string();
    EXPECT_EQ(run({"program", "send", file, "--name", "DEMO"}), ExitRefused);
    EXPECT_FALSE(stored("DEMO"));

    EXPECT_EQ(run({"password", "enter", "--password-stdin"}, "falsch\n"), ExitRefused);
    EXPECT_NE(err().find("Wrong Password!"), std::string::npos);
    expectNotShown("falsch");

    ASSERT_EQ(run({"password", "enter", "--password-stdin"}, "geheim\n"), ExitOk) << err();
    EXPECT_EQ(out(), "enabled: yes\nprotected: programs\n");
    expectNotShown("geheim");
    ASSERT_EQ(run({"program", "send", file, "--name", "DEMO"}), ExitOk) << err();
    EXPECT_TRUE(stored("DEMO"));
}

// resetVolatileState leaves the password and the protected set in place, but the controller
// reports enabled: no again. After the change, only "neu" unlocks it and "geheim" is refused. Once
// the password is deleted, a reset leaves it enabled.
TEST_F(CliPassword, ChangeProtectAndDelete) {
    EXPECT_EQ(run({"password", "change", "--password-stdin"}, "neu\n"), ExitRefused)
        << "locked: nothing to change yet";
    EXPECT_NE(err().find("password enter"), std::string::npos);
    ASSERT_EQ(run({"password", "enter", "--password-stdin"}, "geheim\n"), ExitOk);
    ASSERT_EQ(run({"password", "change", "--password-stdin"}, "neu\n"), ExitOk) << err();
    ASSERT_EQ(run({"password", "protect", "programs,registers"}), ExitOk);
    EXPECT_EQ(out(), "enabled: yes\nprotected: programs, registers\n");

    withController([](sim::SimController& c) { c.resetVolatileState(); });
    ASSERT_EQ(run({"password", "status"}), ExitOk);
    EXPECT_EQ(out(), "enabled: no\nprotected: programs, registers\n");
    EXPECT_EQ(run({"password", "enter", "--password-stdin"}, "geheim\n"), ExitRefused);
    ASSERT_EQ(run({"password", "enter", "--password-stdin"}, "neu\n"), ExitOk);
    ASSERT_EQ(run({"password", "delete"}), ExitOk);

    withController([](sim::SimController& c) { c.resetVolatileState(); });
    ASSERT_EQ(run({"password", "status"}), ExitOk);
    EXPECT_EQ(out(), "enabled: yes\nprotected: programs, registers\n")
        << "without a password the controller stays enabled";
}

// The password is refused on the command line, on empty standard input, and as the nine-character
// "neun char". clearHeard just before the send makes heard().empty() show that nothing of it
// reached the controller.
TEST_F(CliPassword, UsageErrors) {
    EXPECT_EQ(run({"password", "enter", "geheim"}), ExitUsage) << "never on the command line";
    EXPECT_EQ(run({"password", "enter", "--password-stdin"}, ""), ExitUsage);
    EXPECT_EQ(run({"password", "enter", "--password-stdin"}, "neun char\n"), ExitUsage);
    EXPECT_EQ(run({"password", "protect", "programs,nothing"}), ExitUsage);
    EXPECT_EQ(run({"password"}), ExitUsage);
    clearHeard();
    EXPECT_EQ(run({"send", "IVR", "PAgeheim"}), ExitUsage) << "nor through send";
    EXPECT_TRUE(heard().empty());
}

// start drops the qra simulator that SetUp made and runs this test on a prq one.
TEST_F(CliPassword, PrqAlphaHasNoPasswordFunction) {
    start(ControllerType::PrqAlpha, "prq");
    EXPECT_EQ(run({"password", "status"}), ExitRefused);
    EXPECT_NE(err().find("Passwort Funktion nicht implementiert"), std::string::npos);
}

} // namespace

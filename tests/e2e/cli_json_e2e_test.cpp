// quendal-cli --json against the quendal-sim executable: the JSON is parsed
// back and compared with what the simulated controller holds.
#include "cli_app.h"
#include "cli_options.h"
#include "sim_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace quendal;
using namespace quendal::test;
namespace fs = std::filesystem;

namespace {

// One parameter set for the whole suite. `type` is passed as --type to both the simulator and the
// CLI. `controllerType` is the name that `info --json` must report. `processors` lists the
// report's processors in the order the report must give them.
struct JsonCase {
    std::string type;
    std::string controllerType;
    // Processor name in the report -> the command that asks for its version.
    std::vector<std::pair<std::string, std::string>> processors;
};

// GoogleTest calls this to print a parameter in failure messages. It prints only the type, so a
// failing case reads as "vkl" rather than as a dump of the struct's bytes.
void PrintTo(const JsonCase& c, std::ostream* os) {
    *os << c.type;
}

// Each test starts its own simulator and stores it in `sim` before it calls cli() or reply(),
// because both read the simulator's first line as the port. CliApp runs in this process, so its
// output is captured in strings and never goes to a real stdout.
class CliJsonE2e : public testing::TestWithParam<JsonCase> {
protected:
    void SetUp() override {
        // The directory name is unique per process and shared by every test in it. SetUp creates
        // it and TearDown deletes it with everything inside, so the tests must not overlap.
        dir = fs::temp_directory_path() / ("qv_cli_json_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Result {
        int status = -1;
        std::string out;
        std::string err;
    };

    // Builds the command line as port, type, English text and a 2000 ms timeout, then appends the
    // test's own arguments. A test that passes its own --timeout therefore has it placed after the
    // fixture's one.
    Result cli(std::vector<std::string> args) {
        std::vector<std::string> argv{
            "--port", sim->firstLine(), "--type", GetParam().type, "--lang",
            "en",     "--timeout",      "2000"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::ostringstream out, err;
        Result r;
        r.status = cli::CliApp(out, err).run(argv);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // The reply text of `command` as the controller gives it.
    std::string reply(const std::string& command) {
        const Result r = cli({"send", command});
        // A reply is expected to begin with "<ACK> ". The return value drops those six characters
        // and one final character: "<ACK> 1\n" has size 8, so substr(6, 1) gives "1". Any output
        // of seven characters or fewer gives an empty string.
        EXPECT_EQ(r.out.rfind("<ACK> ", 0), 0u) << r.out;
        return r.out.size() > 7 ? r.out.substr(6, r.out.size() - 7) : std::string();
    }

    fs::path dir;
    std::unique_ptr<SimProcess> sim;
};

TEST_P(CliJsonE2e, InfoNamesTheTypeAndEveryProcessorsVersion) {
    sim = std::make_unique<SimProcess>(
        std::vector<std::string>{"--type", GetParam().type, "--version-text", "SIM-JSON 7.01"});
    ASSERT_TRUE(sim->started());
    const Result r = cli({"info", "--json"});
    ASSERT_EQ(r.status, cli::ExitOk) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json.at("controllerType"), GetParam().controllerType);
    EXPECT_EQ(json.at("refused"), false);
    const auto& processors = json.at("processors");
    ASSERT_EQ(processors.size(), GetParam().processors.size()) << r.out;
    for (std::size_t i = 0; i < processors.size(); ++i) {
        const auto& [name, command] = GetParam().processors[i];
        EXPECT_EQ(processors[i].at("name"), name);
        // The "IVR" processor must report the --version-text given to the simulator. Every other
        // processor's version is asked for again with its own command. An empty answer must appear
        // as "N/A".
        const std::string expected = command == "IVR" ? "SIM-JSON 7.01" : reply(command);
        EXPECT_EQ(processors[i].at("version"), expected.empty() ? "N/A" : expected) << name;
    }
}

TEST_P(CliJsonE2e, ProgramListGivesTheStoredNamesInOrder) {
    const fs::path file = dir / "P.apr";
    // One single-line program file, stored under three names when the simulator starts.
    std::ofstream(file, std::ios::binary) << "MA 1\r\n";
    sim = std::make_unique<SimProcess>(std::vector<std::string>{
        "--type", GetParam().type, "--program", "FIRST=" + file.string(), "--program",
        "SECOND=" + file.string(), "--program", "THIRD=" + file.string()});
    ASSERT_TRUE(sim->started());
    Result r = cli({"program", "list", "--json"});
    ASSERT_EQ(r.status, cli::ExitOk) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    std::vector<std::string> names;
    std::string text;
    const auto json = nlohmann::json::parse(r.out);
    for (const auto& program : json.at("programs")) {
        names.push_back(program.at("name"));
        text += program.at("entry").get<std::string>() + "\n";
    }
    // The same entries, in the same order, as the listing for people.
    EXPECT_EQ(cli({"program", "list"}).out, text);
    // Names are compared as a set. Their order is checked by the line above, which requires the
    // plain listing to equal the JSON entries joined with newlines.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"FIRST", "SECOND", "THIRD"}));

    // An empty memory is an empty list.
    ASSERT_EQ(cli({"--yes", "program", "delete", "FIRST", "SECOND", "THIRD"}).status, cli::ExitOk);
    r = cli({"program", "list", "--json"});
    ASSERT_EQ(r.status, cli::ExitOk) << r.err;
    // Both sides are parsed before they are compared, so whitespace and layout in the CLI output
    // do not matter.
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(R"({"programs": []})"));
}

// current and password status report what the controller holds: each value
// is asked for again with its own command. PRQ-alpha has neither.
TEST_P(CliJsonE2e, CurrentAndPasswordStatusGiveWhatTheControllerHolds) {
    const fs::path secret = dir / "secret";
    std::ofstream(secret) << "geheim\n";
    sim = std::make_unique<SimProcess>(std::vector<std::string>{"--type", GetParam().type,
                                                                "--password-file", secret.string(),
                                                                "--protect", "programs,registers"});
    ASSERT_TRUE(sim->started());
    // For prq, `current` must be rejected as a usage error with nothing printed, and `password
    // status` must be refused.
    const bool prq = GetParam().type == "prq";

    Result r = cli({"current", "2", "--json"});
    ASSERT_EQ(r.status, prq ? cli::ExitUsage : cli::ExitOk) << r.err;
    EXPECT_EQ(r.out.empty(), prq) << r.out;
    if (!prq) {
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json.at("axis"), 2);
        EXPECT_EQ(json.at("name"), "Axis Y");
        // fineScale must be true exactly when parameter 48 of axis 2 reads "1".
        EXPECT_EQ(json.at("fineScale"), reply("2P48R") == "1");
        const double step = json.at("amperePerStep");
        for (const auto& [key, parameter] : std::vector<std::pair<std::string, std::string>>{
                 {"stopCurrent", "40"}, {"runCurrent", "41"}, {"boostCurrent", "42"}}) {
            // Each current is checked twice. The raw position is read back from parameter 40, 41
            // or 42. The amperes must equal position × amperePerStep to within 1e-9: position 10
            // with a step of 0.05 must give 0.5 A.
            const int position = std::stoi(reply("2P" + parameter + "R"));
            EXPECT_EQ(json.at(key).at("position"), position) << key;
            EXPECT_NEAR(json.at(key).at("amperes").get<double>(), position * step, 1e-9) << key;
        }
        EXPECT_EQ(json.at("stepResolution").at("index"), std::stoi(reply("2P45R")));
        EXPECT_FALSE(json.at("stepResolution").at("text").get<std::string>().empty());
        EXPECT_EQ(json.at("delayMs"), std::stoi(reply("2P43R")));
    }

    r = cli({"password", "status", "--json"});
    ASSERT_EQ(r.status, prq ? cli::ExitRefused : cli::ExitOk) << r.err;
    if (prq) {
        EXPECT_TRUE(r.out.empty()) << r.out;
        return;
    }
    // The PWR reply decides the expected object. A first character of '0' means disabled. The last
    // character, as a digit, is the protection level: "13" gives enabled true and protection 3.
    // The protected list matches the --protect option passed to the simulator.
    const std::string state = reply("PWR");
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(nlohmann::json::parse(r.out),
              (nlohmann::json{{"enabled", state.front() != '0'},
                              {"protection", state.back() - '0'},
                              {"protected", {"programs", "registers"}}}))
        << state;
}

// A failed command prints no JSON: stdout stays empty.
TEST_P(CliJsonE2e, FailurePrintsNothingOnStdout) {
    sim = std::make_unique<SimProcess>(
        std::vector<std::string>{"--type", GetParam().type, "--never-answer"});
    ASSERT_TRUE(sim->started());
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"info", "--json"},
                                               {"program", "list", "--json"},
                                               {"current", "1", "--json"},
                                               {"password", "status", "--json"}}) {
        // For prq, `current` exits as a usage error, not as a link failure, so this case has no
        // place in this loop.
        if (GetParam().type == "prq" && args.front() == "current")
            continue; // refused before anything is sent
        // This 200 ms timeout follows the fixture's 2000 ms one on the command line. Each command
        // must end in a link failure against the silent simulator, with stderr not empty.
        std::vector<std::string> argv{"--timeout", "200"};
        argv.insert(argv.end(), args.begin(), args.end());
        const Result r = cli(argv);
        EXPECT_EQ(r.status, cli::ExitLinkFailed);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(r.err.empty());
    }
}

// The test names end in the type. The VKL case expects five processors, each version asked for
// with its own command.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, CliJsonE2e,
    testing::Values(JsonCase{"qra", "QRA/WRA", {{"System", "IVR"}, {"Indexer Type", "IVIR"}}},
                    JsonCase{"vkl",
                             "VKL",
                             {{"System", "IVR"},
                              {"Indexer X-Axis", "XVI"},
                              {"Indexer Y-Axis", "YVI"},
                              {"Loader X-Axis", "XVL"},
                              {"Loader Y-Axis", "YVL"}}},
                    JsonCase{"prq", "PRQ-alpha / DYL - alpha", {{"System", "IVR"}}}),
    [](const testing::TestParamInfo<JsonCase>& p) { return p.param.type; });

} // namespace

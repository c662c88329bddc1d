/*
 * Checks the quendal-cli argument parser and the exit codes of CliApp::run with no controller and
 * no real port. Output goes to string streams, so each test sees exactly what reaches stdout and
 * stderr. parse() yields the options of a good command line or the error text of a bad one. run()
 * turns usage errors into ExitUsage and a port that does not exist into ExitLinkFailed, and --help
 * and --version into ExitOk without a port.
 */
#include "cli_app.h"
#include "cli_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace quendal;
using namespace quendal::cli;

namespace {

// Parses through a throwaway CliApp and returns empty on failure; the error text is copied out
// only when a pointer is given.
std::optional<CliOptions> parse(std::vector<std::string> argv, std::string* error = nullptr) {
    std::string e;
    std::ostringstream out, err;
    auto o = CliApp(out, err).parse(argv, e);
    if (error)
        *error = e;
    return o;
}

TEST(CliOptions, DefaultsAndGlobalOptionsAnywhere) {
    // Global options may follow the command; the defaults checked are type Vkl, address "0", the
    // listed params, a 5000 ms timeout and checksum off.
    const auto o = parse({"send", "IVR", "--port", "/dev/pts/3", "CR"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->command, "send");
    EXPECT_EQ(o->port, "/dev/pts/3");
    EXPECT_EQ(o->type, ControllerType::Vkl);
    EXPECT_EQ(o->address, "0");
    EXPECT_EQ(o->params, "115200, n, 8, 1");
    EXPECT_EQ(o->timeoutMs, 5000);
    EXPECT_FALSE(o->checksum);

    const auto p = parse({"--type", "qra", "--address", "b", "--checksum", "--timeout", "250",
                          "--params", "9600, n, 8, 1", "--port", "/dev/x", "info"});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, ControllerType::QraWra);
    // The address is upper-cased, and "none" on the next line gives an empty address.
    EXPECT_EQ(p->address, "B");
    EXPECT_TRUE(p->checksum);
    EXPECT_EQ(p->timeoutMs, 250);
    EXPECT_EQ(p->params, "9600, n, 8, 1");
    EXPECT_EQ(parse({"--address", "none", "info", "--port", "p"})->address, "");
    // Subcommands join into one command name, such as "program send".
    EXPECT_EQ(parse({"program", "send", "A.apr", "--port", "p", "--overwrite"})->command,
              "program send");
}

TEST(CliOptions, UsageErrors) {
    // Each must fail with a message: no arguments, an unknown type, addresses G and 10, a negative
    // or suffixed timeout, --port without its value, and an unknown option.
    for (const auto& argv :
         std::vector<std::vector<std::string>>{{},
                                               {"--type", "abc", "info", "--port", "p"},
                                               {"--address", "G", "info", "--port", "p"},
                                               {"--address", "10", "info", "--port", "p"},
                                               {"--timeout", "-5", "info", "--port", "p"},
                                               {"--timeout", "5s", "info", "--port", "p"},
                                               {"--port"},
                                               {"--bogus", "info", "--port", "p"}}) {
        std::string error;
        EXPECT_FALSE(parse(argv, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CliApp, UsageErrorsExit64AndPortProblemsExit2) {
    std::ostringstream out, err;
    CliApp app(out, err);
    // An unknown command is a usage error even with a port given.
    EXPECT_EQ(app.run({"frobnicate", "--port", "/dev/null"}), ExitUsage);
    EXPECT_EQ(app.run({"send"}), ExitUsage);
    EXPECT_EQ(app.run({"info"}), ExitUsage); // no port
    // A port path that does not exist is a link failure, not a usage error, and stderr says so.
    EXPECT_EQ(app.run({"--lang", "en", "--port", "/dev/ttyQV-missing", "info"}), ExitLinkFailed);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos);
    EXPECT_EQ(app.run({"--help"}), ExitOk);
    EXPECT_NE(out.str().find("Usage: quendal-cli"), std::string::npos);
}

} // namespace

namespace {

// Every parse error exits 64 with one line naming the fault and a hint to --help.
TEST(CliApp, ParseErrorsExit64WithAHintToHelp) {
    // Covers missing or extra operands for each command and subcommand, bad global option values
    // and a missing port.
    const std::vector<std::vector<std::string>> errors{
        {},
        {"--port", "p"},
        {"frobnicate", "--port", "p"},
        {"send", "--port", "p"},
        {"send", "-X", "--port", "p"},
        {"info", "extra", "--port", "p"},
        {"info", "--bogus", "--port", "p"},
        {"program", "--port", "p"},
        {"program", "frobnicate", "--port", "p"},
        {"program", "send", "--port", "p"},
        {"program", "send", "A.apr", "B.apr", "--port", "p"},
        {"program", "send", "A.apr", "--name", "--port", "p"},
        {"program", "receive", "--port", "p"},
        {"program", "list", "extra", "--port", "p"},
        {"program", "delete", "--port", "p"},
        {"autorun", "A", "B", "--port", "p"},
        {"run", "--port", "p"},
        {"run", "A.apr", "B.apr", "--port", "p"},
        {"parameters", "send", "--port", "p"},
        {"parameters", "receive", "--port", "p"},
        {"parameters", "clear", "--port", "p"},
        {"registers", "receive", "out.are", "--port", "p"},
        {"registers", "clear", "extra", "--port", "p"},
        {"--type", "abc", "info", "--port", "p"},
        {"--lang", "fr", "info", "--port", "p"},
        {"--timeout", "0", "info", "--port", "p"},
        {"info", "--port"},
        {"info"}, // no port
    };
    for (const auto& argv : errors) {
        std::ostringstream out, err;
        EXPECT_EQ(CliApp(out, err).run(argv), ExitUsage) << testing::PrintToString(argv);
        // Nothing may go to stdout on a usage error.
        EXPECT_TRUE(out.str().empty()) << out.str();
        const std::string text = err.str();
        const auto firstEnd = text.find('\n');
        ASSERT_NE(firstEnd, std::string::npos) << text;
        EXPECT_EQ(text.rfind("quendal-cli: ", 0), 0u) << text;
        // Searching from the first newline puts the --help hint on the second line, and exactly
        // two newlines mean nothing else was printed.
        EXPECT_NE(text.find("--help\" for more information.\n", firstEnd), std::string::npos)
            << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    }
}

TEST(CliApp, VersionNeedsNoPort) {
    std::ostringstream out, err;
    EXPECT_EQ(CliApp(out, err).run({"--version"}), ExitOk);
    EXPECT_EQ(out.str().rfind("quendal-cli ", 0), 0u) << out.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// --help of the program and of every subcommand exits 0 and prints the help
// on stdout, without a port.
TEST(CliApp, EveryCommandHasHelp) {
    const std::vector<std::vector<std::string>> commands{
        {},
        {"send"},
        {"info"},
        {"search"},
        {"reset"},
        {"program"},
        {"program", "send"},
        {"program", "receive"},
        {"program", "list"},
        {"program", "delete"},
        {"autorun"},
        {"run"},
        {"parameters"},
        {"parameters", "send"},
        {"parameters", "receive"},
        {"registers"},
        {"registers", "send"},
        {"registers", "receive"},
        {"registers", "clear"},
    };
    // argv is a copy, so appending --help leaves the list intact; path builds the expected usage
    // line, such as "Usage: quendal-cli program send".
    for (auto argv : commands) {
        std::string path = "quendal-cli";
        for (const auto& word : argv)
            path += " " + word;
        argv.push_back("--help");
        std::ostringstream out, err;
        EXPECT_EQ(CliApp(out, err).run(argv), ExitOk) << path;
        EXPECT_NE(out.str().find("Usage: " + path), std::string::npos) << out.str();
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
}

} // namespace

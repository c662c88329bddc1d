// What goes where: results and success messages on stdout, diagnostics and
// the answers to questions on stderr, every command against the simulated
// controller.
#include "cli_over_pty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quendal;
using namespace quendal::cli;
namespace fs = std::filesystem;

namespace {

struct StreamCase {
    std::vector<std::string> args; // after --type vkl; "@" stands for the work folder
    int status;
    std::string out; // found in stdout
    std::string err; // found in stderr ("" : stderr stays empty)
};

// Runs every case in order on one simulated controller, so later cases build on earlier ones: the
// second program send finds A already there and is refused, and list, receive and delete then find
// A. Refused and failed runs must print nothing on stdout, and runs that need no question must
// leave stderr empty.
TEST(CliStreamsOverPty, ResultsOnStdoutDiagnosticsOnStderr) {
    const fs::path dir =
        fs::temp_directory_path() / ("qv-cli-streams-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A two-line program written before the first case, which sends it.
    std::ofstream(dir / "A.apr", std::ios::binary) << "VA 1000\r\nMA 2000\r\n";
    CliOverPty sim(ControllerType::Vkl, false);
    const std::vector<StreamCase> cases{
        {{"send", "IVR"}, ExitOk, "<ACK> ", ""},
        {{"info"}, ExitOk, "Controllertype: VKL", ""},
        {{"program", "send", "@/A.apr"}, ExitOk, "All programs transmitted", ""},
        {{"program", "send", "@/A.apr"}, ExitRefused, "", "use --overwrite"},
        {{"program", "list"}, ExitOk, "A\n", ""},
        {{"program", "receive", "A", "--out", "@"}, ExitOk, "All programs received", ""},
        {{"parameters", "receive", "--out", "@/p.apa"}, ExitOk, "All parameters received", ""},
        {{"parameters", "send", "@/p.apa"}, ExitOk, "All parameters transmitted", ""},
        {{"registers", "receive", "--out", "@/r.are"}, ExitOk, "All registers received", ""},
        {{"registers", "send", "@/r.are"}, ExitOk, "All registers transmitted", ""},
        {{"registers", "clear"}, ExitRefused, "", "use --yes"},
        {{"registers", "clear", "--yes"}, ExitOk, "All registers deleted!", "-> Yes"},
        {{"program", "delete", "A", "--yes"}, ExitOk, "Selected programs deleted", "-> OK"},
        {{"--timeout", "200", "--address", "7", "send", "IVR"},
         ExitLinkFailed,
         "",
         "Interface TIMEOUT!"},
    };
    // c is a copy, so replacing "@" leaves the table unchanged; "@/p.apa" becomes the work folder
    // followed by "/p.apa".
    for (StreamCase c : cases) {
        for (auto& a : c.args)
            if (a[0] == '@')
                a = dir.string() + a.substr(1);
        c.args.insert(c.args.begin(), {"--type", "vkl"});
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(sim.run(c.args), c.status) << name << "\n" << sim.err.str();
        const std::string out = sim.out.str();
        const std::string err = sim.err.str();
        if (c.out.empty())
            EXPECT_TRUE(out.empty()) << name << "\n" << out;
        else
            EXPECT_NE(out.find(c.out), std::string::npos) << name << "\n" << out;
        if (c.err.empty())
            EXPECT_TRUE(err.empty()) << name << "\n" << err;
        else
            EXPECT_NE(err.find(c.err), std::string::npos) << name << "\n" << err;
    }
    // EXPECT failures do not stop the loop, so the folder is removed once all cases have run.
    fs::remove_all(dir);
}

} // namespace

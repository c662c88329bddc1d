// quendal-cli card against the simulated PRQ-alpha controller on a real
// pseudo-terminal.
#include "cli_over_pty.h"
#include "memory_card.h"
#include "program_memory.h"
#include "transfer/program_source.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace quendal;
using namespace quendal::cli;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Each test runs the command-line program against a simulated PRQ-alpha controller that already
// holds one program, "OWN". The tests check the card's and the controller's memory directly
// between commands.
class CliCardOverPty : public testing::Test {
protected:
    // The bus lock is held for the whole of f, so the test reads or changes controller state only
    // while the served line is not handling a frame.
    template <class F> auto withController(F f) {
        auto lock = sim.bus.lock();
        return f(sim.bus.controller(0));
    }
    void SetUp() override {
        ASSERT_TRUE(sim.started);
        fs::create_directories(dir);
        withController([](sim::SimController& c) {
            c.state<sim::ProgramMemory>().store("OWN", {"VA 1", "MA 2"});
            // Gives the card a delay after a save and a longer one for a format, so the command
            // must wait for a busy card rather than get an instant answer.
            c.state<sim::MemoryCard>().busyAfterSave = std::chrono::milliseconds(20);
            c.state<sim::MemoryCard>().formatTime = std::chrono::milliseconds(100);
        });
        // The file holds two program lines and then a "$1,1" entry with its text. The tests expect
        // only the two program lines to reach the card.
        std::ofstream(dir / "demo.apr") << "MR 10\r\nMR -10\r\n$1,1\r\nback and forth\r\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    int card(std::vector<std::string> args) {
        // Every card command runs with the PRQ type and a 300 ms time-out, so the tests only pass
        // what follows "card".
        args.insert(args.begin(), {"--type", "prq", "--timeout", "300", "card"});
        return sim.run(args);
    }
    const sim::CardObject* onCard(char kind, const std::string& name) {
        return withController(
            [&](sim::SimController& c) { return c.state<sim::MemoryCard>().find(kind, name); });
    }
    Lines controllerPrograms() {
        return withController([](sim::SimController& c) {
            Lines names;
            for (const auto& p : c.state<sim::ProgramMemory>().programs())
                names.push_back(p.name);
            return names;
        });
    }

    CliOverPty sim{ControllerType::PrqAlpha, false};
    // The process id keeps the folder apart from that of another test process running at the same
    // time.
    fs::path dir = fs::temp_directory_path() / ("qv-cli-card-" + std::to_string(::getpid()));
};

TEST_F(CliCardOverPty, ProgramGoesToTheCardIsListedAndComesBackAsAFile) {
    ASSERT_EQ(card({"send", "program", (dir / "demo.apr").string(), "--name", "CP1"}), ExitOk)
        << sim.err.str();
    ASSERT_NE(onCard('P', "CP1"), nullptr);
    EXPECT_EQ(onCard('P', "CP1")->data, (Lines{"MR 10", "MR -10"}));
    // Sending to the card leaves program memory as it was: "OWN" is still the only program there.
    EXPECT_EQ(controllerPrograms(), Lines{"OWN"});

    ASSERT_EQ(card({"list"}), ExitOk) << sim.err.str();
    // One tab-separated line for each object: its kind, its name, and a count that here matches
    // the program's two lines.
    EXPECT_EQ(sim.out.str(), "program\tCP1\t2\n");
    // The output stream is not emptied between runs here, so it is cleared by hand before the next
    // command's output is checked.
    sim.out.str("");
    ASSERT_EQ(card({"list", "programs", "--json"}), ExitOk) << sim.err.str();
    const auto listed = nlohmann::json::parse(sim.out.str());
    ASSERT_EQ(listed["objects"].size(), 1u) << sim.out.str();
    EXPECT_EQ(listed["objects"][0]["kind"], "program");
    EXPECT_EQ(listed["objects"][0]["name"], "CP1");
    sim.out.str("");

    ASSERT_EQ(card({"receive", "program", "CP1", "--out", dir.string()}), ExitOk) << sim.err.str();
    const auto received = ProgramSource::readFile(dir / "CP1.apr");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->lines, (Lines{"MR 10", "MR -10"}));
    EXPECT_EQ(controllerPrograms(), Lines{"OWN"});
}

TEST_F(CliCardOverPty, ExistingNameNeedsOverwrite) {
    withController(
        [](sim::SimController& c) { c.state<sim::MemoryCard>().put('P', "CP1", {"OLD"}); });
    const std::string file = (dir / "demo.apr").string();
    // Without --overwrite, a name already on the card is refused and the old object stays
    // unchanged.
    EXPECT_EQ(card({"send", "program", file, "--name", "CP1"}), ExitRefused);
    EXPECT_NE(sim.err.str().find("use --overwrite"), std::string::npos) << sim.err.str();
    EXPECT_EQ(onCard('P', "CP1")->data, Lines{"OLD"});
    EXPECT_EQ(card({"send", "program", file, "--name", "CP1", "--overwrite"}), ExitOk);
    EXPECT_EQ(onCard('P', "CP1")->data, (Lines{"MR 10", "MR -10"}));
    EXPECT_EQ(controllerPrograms(), Lines{"OWN"});
}

TEST_F(CliCardOverPty, DeleteAndFormatOnlyWithYes) {
    withController([](sim::SimController& c) {
        c.state<sim::MemoryCard>().put('R', "R1", {"1"});
        c.state<sim::MemoryCard>().put('R', "R2", {"2"});
    });
    // Without --yes, deleting and formatting are refused and the card keeps what it had.
    EXPECT_EQ(card({"delete", "registers", "R1"}), ExitRefused);
    EXPECT_NE(onCard('R', "R1"), nullptr);
    EXPECT_EQ(card({"delete", "registers", "R1", "--yes"}), ExitOk) << sim.err.str();
    EXPECT_EQ(onCard('R', "R1"), nullptr);
    EXPECT_EQ(card({"format"}), ExitRefused);
    EXPECT_NE(onCard('R', "R2"), nullptr);
    EXPECT_EQ(card({"format", "--yes"}), ExitOk) << sim.err.str();
    EXPECT_EQ(onCard('R', "R2"), nullptr);
}

// The line drops right after "QDP*.*" has emptied the controller: exit 2,
// and the controller's program is in the folder the command names.
TEST_F(CliCardOverPty, LineLostAfterTheControllerWasEmptiedSavesItsProgram) {
    sim.bus.setMisbehaviour({.closeAfterFrames = 5}); // IP1, IP2, QPOWN R, J, QDP*.*
    EXPECT_EQ(card({"send", "program", (dir / "demo.apr").string(), "--name", "CP1", "--out",
                    dir.string()}),
              ExitLinkFailed);
    // The line dropped after the controller's memory was emptied, so "OWN" survives only in the
    // saved folder.
    EXPECT_TRUE(controllerPrograms().empty());
    fs::path folder;
    // SetUp creates no folder inside dir, so the only directory found is the one the command made.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_directory())
            folder = entry.path();
    ASSERT_FALSE(folder.empty()) << sim.err.str();
    EXPECT_NE(sim.err.str().find(folder.string()), std::string::npos) << sim.err.str();
    const auto saved = ProgramSource::readFile(folder / "OWN.apr");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->lines, (Lines{"VA 1", "MA 2"}));
}

TEST_F(CliCardOverPty, UsageMistakes) {
    EXPECT_EQ(card({"send", "program"}), ExitUsage);
    EXPECT_EQ(card({"receive", "cards", "X"}), ExitUsage);
    EXPECT_EQ(card({"format", "X"}), ExitUsage);
    // Card commands are refused as a usage error for a controller type other than PRQ.
    EXPECT_EQ(sim.run({"--type", "vkl", "card", "list"}), ExitUsage);
}

} // namespace

// Programs that a VKL controller holds are taken off it and sent back when
// one of them is replaced or deleted. Whatever point the line drops at, each
// of them ends up either on the controller or in a file under --out.
#include "cli_over_pty.h"
#include "program_memory.h"
#include "transfer/program_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quendal;
using namespace quendal::cli;
namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::vector<std::string>> kStored{
    {"A", {"A1", "A2"}}, {"B", {"B1"}}, {"C", {"C1", "C2"}}, {"D", {"D1", "D2", "D3"}}};

class CliProgramRescue : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qv-cli-rescue-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "out");
        std::ofstream(dir / "A.apr", std::ios::binary) << "NEW1\r\nNEW2\r\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::unique_ptr<CliOverPty> simWithPrograms(int closeAfterFrames) {
        auto sim = std::make_unique<CliOverPty>(ControllerType::Vkl, false);
        auto lock = sim->bus.lock();
        auto& memory = sim->bus.controller(0).state<sim::ProgramMemory>();
        for (const auto& [name, lines] : kStored)
            memory.store(name, lines);
        sim->bus.setMisbehaviour({.closeAfterFrames = closeAfterFrames});
        return sim;
    }

    // The programs of `names` that are neither on the controller nor saved
    // under out/ with their lines.
    std::vector<std::string> lost(CliOverPty& sim, const std::vector<std::string>& names) {
        std::vector<std::string> missing;
        for (const std::string& name : names) {
            {
                auto lock = sim.bus.lock();
                if (sim.bus.controller(0).state<sim::ProgramMemory>().find(name))
                    continue;
            }
            bool saved = false;
            for (const auto& entry : fs::recursive_directory_iterator(dir / "out"))
                if (entry.path().filename() == name + ".apr") {
                    const auto file = ProgramSource::readFile(entry.path());
                    saved = file && file->lines == kStored.at(name);
                }
            if (!saved)
                missing.push_back(name);
        }
        return missing;
    }

    fs::path dir;
};

struct RescueCase {
    const char* name;
    std::vector<std::string> args; // after the common options; OUT stands for the folder
    std::vector<std::string> kept; // programs that must not be lost
};

std::vector<std::string> withOut(std::vector<std::string> args, const fs::path& dir) {
    for (auto& a : args) {
        if (a == "OUT")
            a = (dir / "out").string();
        else if (a == "A.apr")
            a = (dir / "A.apr").string();
    }
    return args;
}

const std::vector<RescueCase> kRescueCases{
    {"SendOverwrite", {"program", "send", "A.apr", "--overwrite", "--out", "OUT"}, {"B", "C", "D"}},
    {"Delete", {"--yes", "program", "delete", "C", "--out", "OUT"}, {"A", "B", "D"}},
};

// The line drops after each reply of the whole exchange in turn (about 35 runs each).
TEST_F(CliProgramRescue, NoStoredProgramIsLostWhereverTheLineDrops) {
    for (const RescueCase& c : kRescueCases) {
        int frames = 0;
        {
            auto sim = simWithPrograms(0);
            ASSERT_EQ(sim->run(withOut(c.args, dir)), ExitOk) << c.name << sim->err.str();
            frames = static_cast<int>(sim->bus.log().records().size());
        }
        ASSERT_GT(frames, 10) << c.name;
        // The last frame only ends the transfer ("IFL"): its reply changes nothing.
        for (int n = 1; n < frames - 1; ++n) {
            fs::remove_all(dir / "out");
            fs::create_directories(dir / "out");
            auto sim = simWithPrograms(n);
            const int status = sim->run(withOut(c.args, dir));
            EXPECT_EQ(status, ExitLinkFailed) << c.name << " dropped after reply " << n;
            EXPECT_EQ(lost(*sim, c.kept), std::vector<std::string>{})
                << c.name << " dropped after reply " << n << "\n"
                << sim->err.str();
        }
    }
}

// Where programs would be rescued to is checked before anything is deleted.
TEST_F(CliProgramRescue, UnusableOutputFolderRefusesBeforeAnythingIsDeleted) {
    std::ofstream(dir / "plain-file") << "x";
    const std::vector<fs::path> folders{dir / "missing", dir / "plain-file", "/sys"};
    for (const RescueCase& c : kRescueCases)
        for (const fs::path& folder : folders) {
            auto sim = simWithPrograms(0);
            auto args = withOut(c.args, dir);
            std::replace(args.begin(), args.end(), (dir / "out").string(), folder.string());
            EXPECT_EQ(sim->run(args), ExitRefused) << c.name << " " << folder;
            EXPECT_NE(sim->err.str().find("cannot write programs to " + folder.string()),
                      std::string::npos)
                << sim->err.str();
            auto lock = sim->bus.lock();
            const auto& programs = sim->bus.controller(0).state<sim::ProgramMemory>().programs();
            ASSERT_EQ(programs.size(), kStored.size()) << c.name << " " << folder;
            for (const auto& program : programs)
                EXPECT_EQ(program.lines, kStored.at(program.name)) << c.name << " " << folder;
        }
}

} // namespace

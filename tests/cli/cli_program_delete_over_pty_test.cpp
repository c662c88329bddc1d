#include "cli_over_pty.h"
#include "program_memory.h"
#include "sim_falls_silent.h"
#include "transfer/program_source.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quendal;
using namespace quendal::cli;
namespace fs = std::filesystem;

namespace {

// A VKL controller deletes by clearing its whole memory and taking the kept
// programs back. When it falls silent while they go back, the ones it did not
// take are written under --out, not into the working folder.
TEST(CliProgramDeleteOverPty, ProgramsNotTakenBackAreSavedUnderOut) {
    const fs::path out = fs::temp_directory_path() / ("qv-cli-delete-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    CliOverPty sim(ControllerType::Vkl, false);
    {
        auto lock = sim.bus.lock();
        auto& memory = sim.bus.controller(0).state<sim::ProgramMemory>();
        memory.store("A", {"A1", "A2"});
        memory.store("B", {"B1"});
        memory.store("C", {"C1"});
        memory.store("D", {"D1", "D2", "D3"});
        test::fallSilentAtProgramAnnouncement(sim.bus, 2);
    }
    const int status = sim.run({"--type", "vkl", "--timeout", "300", "--yes", "program", "delete",
                                "B", "--out", out.string()});
    EXPECT_NE(status, ExitOk);

    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(out))
        folders.push_back(entry.path());
    ASSERT_EQ(folders.size(), 1u) << sim.err.str();
    EXPECT_EQ(folders[0].filename().string().rfind("quendal-rescued-", 0), 0u);
    const auto c = ProgramSource::readFile(folders[0] / "C.apr");
    const auto d = ProgramSource::readFile(folders[0] / "D.apr");
    ASSERT_TRUE(c && d);
    EXPECT_EQ(c->lines, std::vector<std::string>{"C1"});
    EXPECT_EQ(d->lines, (std::vector<std::string>{"D1", "D2", "D3"}));
    fs::remove_all(out);
}

} // namespace

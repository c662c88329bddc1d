// "quendal-cli drawing": offline, and "generate --port" against the simulated
// controller on a pseudo-terminal.
#include "cli_app.h"
#include "cli_over_pty.h"
#include "motion/mcf_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;

class CliDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder name includes the test's name as well as the process id, so each test starts
        // in a folder of its own.
        dir = fs::temp_directory_path() /
              ("cli_drawing_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        std::ofstream(dir / "a.plt") << "IN;PU0,0;PD10,5;";
        // An archive holding a single counter-clockwise arc of radius 5, used by the test that
        // talks to the controller.
        std::ofstream(dir / "arc.mcf", std::ios::binary)
            << McfArchive::write({CDrawObj::arc(CDrawObj::ArcCcw, {0, 5}, 5, 270, 90)});
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        CliApp app(out, err);
        return app.run(args);
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(CliDrawingTest, ImportShowAndGenerateNeedNoController) {
    const std::string plt = (dir / "a.plt").string();
    const std::string mcf = (dir / "a.mcf").string();
    ASSERT_EQ(run({"drawing", "import", plt, "--out", mcf}), 0) << err.str();
    // The plot's two pen moves become two line objects.
    EXPECT_EQ(out.str(), "Imported 2 objects\n");
    ASSERT_EQ(run({"drawing", "show", mcf}), 0) << err.str();
    // Only the pen-down move has length: from (0, 0) to (10, 5) with pen 0. The pen-up move to the
    // origin is a zero-length line with pen 1.
    EXPECT_EQ(out.str(),
              "1 line pen 1 start (0, 0) end (0, 0)\n2 line pen 0 start (0, 0) end (10, 5)\n");
    ASSERT_EQ(run({"drawing", "generate", mcf, "--out", (dir / "a.apr").string(), "--format",
                   "%0.1f", "--arcs"}),
              0)
        << err.str();
    // The "%0.1f" format gives each coordinate one decimal place.
    EXPECT_EQ(read(dir / "a.apr"), "IS\r\nXP20S0.0 YP20S0.0\r\nX0.0 Y0.0\r\nX10.0 Y5.0\r\nIR\r\n");
}

TEST_F(CliDrawingTest, UsageErrors) {
    const std::string plt = (dir / "a.plt").string();
    // A format with no number, or both arc options at once, is a usage error with exit 64.
    EXPECT_EQ(run({"drawing", "generate", plt, "--out", "x.apr", "--format", "%s"}), 64);
    EXPECT_EQ(run({"drawing", "generate", plt, "--out", "x.apr", "--arcs", "--no-arcs"}), 64);
    // Import without --out and show on a missing file are also usage errors.
    EXPECT_EQ(run({"drawing", "import", plt}), 64);
    EXPECT_EQ(run({"drawing", "show", (dir / "missing.mcf").string()}), 64);
    EXPECT_EQ(run({"drawing", "show", (dir / "a.plt").string(), "--json"}), 0);
}

TEST_F(CliDrawingTest, GenerateReadsFormatAndArcsFromTheController) {
    // Unlike the tests above, this one needs the simulated indexer on a pseudo-terminal, because
    // generate reads its settings from the controller.
    CliOverPty sim(ControllerType::QraWra, false);
    ASSERT_TRUE(sim.started);
    const fs::path apr = dir / "arc.apr";
    ASSERT_EQ(sim.run({"--type", "qra", "drawing", "generate", (dir / "arc.mcf").string(), "--out",
                       apr.string()}),
              0)
        << sim.err.str();
    // The simulated indexer reports arc support; its axis factor sets the decimals.
    const std::string program = read(apr);
    EXPECT_NE(program.find("KR5"), std::string::npos) << program;
    EXPECT_EQ(program.substr(0, 4), "IS\r\n");
}

} // namespace
} // namespace quendal::cli

/*
 * Exercises the drawing commands of the command-line tool: importing a drawing into an archive,
 * showing an archive as text or JSON, generating a program file from a plotter file, and refusing
 * inputs it cannot handle. Each test gets its own temporary folder from the fixture and writes its
 * inputs there with file(). It then calls a DrawingTool function with the fixture's out and err
 * streams and checks the return code, the printed text and the files left behind. A return of 0
 * means success, and 1 means a refusal whose reason goes to err.
 */
#include "commands/drawing_tool.h"

#include "motion/mcf_archive.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

using namespace quendal;
using namespace quendal::cli;

namespace {

namespace fs = std::filesystem;

class DrawingToolTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the folders of parallel runs and of different
        // tests apart.
        dir = fs::temp_directory_path() /
              ("drawing_tool_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file(const std::string& name, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are on disk before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(DrawingToolTest, ImportWritesADrawingAndPrintsTheReport) {
    const fs::path dxf = fs::path(QUENDAL_FIXTURES_DIR) / "drawings" / "pstoedit_dxf14_lines.dxf";
    ASSERT_EQ(DrawingTool::importTo(dxf, dir / "lines.mcf", out, err), 0) << err.str();
    EXPECT_NE(out.str().find("skipped 14 TEXT"), std::string::npos) << out.str();
    std::vector<CDrawObj> objects;
    std::string error;
    ASSERT_TRUE(McfArchive::readFile(dir / "lines.mcf", objects, error)) << error;
    EXPECT_GE(objects.size(), 74u);
}

TEST_F(DrawingToolTest, ShowPrintsOneObjectPerLineOrJson) {
    const fs::path mcf =
        file("a.mcf", McfArchive::write({CDrawObj::line({0, 0}, {10, 5.5}),
                                         CDrawObj::arc(CDrawObj::ArcCw, {10, 0}, 5, 90, -90)}));
    // In text mode objects are numbered from 1, one per line; only the first line is compared
    // here.
    ASSERT_EQ(DrawingTool::show(mcf, false, out, err), 0);
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "1 line pen 0 start (0, 0) end (10, 5.5)");
    // Empties the stream so the JSON parse below sees only the second call's output.
    out.str("");
    ASSERT_EQ(DrawingTool::show(mcf, true, out, err), 0);
    const auto json = nlohmann::json::parse(out.str());
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["kind"], "line");
    EXPECT_EQ(json[0]["end"], (nlohmann::json{10.0, 5.5}));
    // Keys that do not apply to a kind are left out rather than written as zero.
    EXPECT_FALSE(json[0].contains("radius"));
    EXPECT_EQ(json[1]["kind"], "arcCw");
    EXPECT_EQ(json[1]["centre"], (nlohmann::json{10.0, 0.0}));
    EXPECT_EQ(json[1]["sector"], -90.0);
}

TEST_F(DrawingToolTest, GenerateWritesAProgramFile) {
    const fs::path plt = file("p.plt", "IN;PU0,0;PD10,5;");
    ASSERT_EQ(DrawingTool::generate(plt, dir / "p.apr", NumberFormat(3), false, out, err), 0);
    // NumberFormat(3) gives three decimals, each pen move becomes one position line, and every
    // line ends in CR LF.
    EXPECT_EQ(read(dir / "p.apr"),
              "IS\r\nXP20S0.000 YP20S0.000\r\nX0.000 Y0.000 H\r\nX10.000 Y5.000 H\r\nIR\r\n");
}

TEST_F(DrawingToolTest, RefusalsSayWhy) {
    // The file does not exist, yet the refusal is about its kind, so the kind is told from the
    // name before anything is read.
    EXPECT_EQ(DrawingTool::show(dir / "a.txt", false, out, err), 1);
    EXPECT_NE(err.str().find("Cannot tell the kind"), std::string::npos);
    const fs::path broken = file("b.mcf", std::string("\x05\x00", 2));
    EXPECT_EQ(DrawingTool::show(broken, false, out, err), 1);
    EXPECT_NE(err.str().find("b.mcf"), std::string::npos);
    EXPECT_EQ(DrawingTool::importTo(broken, dir / "c.mcf", out, err), 1);
    // A failed import must not leave a partial output file behind.
    EXPECT_FALSE(fs::exists(dir / "c.mcf"));
}

} // namespace

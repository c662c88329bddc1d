/*
 * Tests ProgramGenerator. A program is framed by "IS" and "IR". After "IS" comes an absolute
 * "XP20S… YP20S…" line for the first object's start, then one relative line per object. Arcs
 * become KR/KS/KW lines. Without arc support, line moves carry a trailing " H". rowOfObject maps
 * each object to its program row. transferNameFor derives the program name from the drawing path.
 */
#include "motion/program_generator.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

using Lines = std::vector<std::string>;

struct GenerationCase {
    const char* name;
    std::vector<CDrawObj> drawing;
    int decimals;
    bool arcSupport;
    Lines expected;
};

class Generation : public testing::TestWithParam<GenerationCase> {};

TEST_P(Generation, WritesOneLinePerObjectBetweenStartAndEnd) {
    const auto& c = GetParam();
    const GeneratedProgram program =
        ProgramGenerator::generate(c.drawing, NumberFormat(c.decimals), c.arcSupport);
    EXPECT_EQ(program.lines, c.expected);
}

// A clockwise arc around the origin with radius 5 sweeping from 90° by −90°, so it runs from (0,5)
// to (5,0).
const CDrawObj kArc = CDrawObj::arc(CDrawObj::ArcCw, {0, 0}, 5, 90, -90);

// In ArcFirst, the travel line from the arc end (5,0) to (7,−2) is written as the relative move
// X2.0 Y−2.0. In RelativeMovesAndNoDecimals, (100,200)→(90,250) gives X-10 Y50. A zero-length line
// is still written as X0 Y0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Generation,
    testing::Values(GenerationCase{"Empty", {}, 3, true, {"IS", "IR"}},
                    GenerationCase{"LineWithArcs",
                                   {CDrawObj::line({0, 0}, {10, 5})},
                                   3,
                                   true,
                                   {"IS", "XP20S0.000 YP20S0.000", "X10.000 Y5.000", "IR"}},
                    GenerationCase{"LineWithoutArcs",
                                   {CDrawObj::line({0, 0}, {10, 5})},
                                   3,
                                   false,
                                   {"IS", "XP20S0.000 YP20S0.000", "X10.000 Y5.000 H", "IR"}},
                    GenerationCase{
                        "ArcFirst",
                        {kArc, CDrawObj::line(kArc.end, {7, -2}, CDrawObj::Travel)},
                        1,
                        true,
                        {"IS", "XP20S0.0 YP20S5.0", "KR5.0 KS90.0 KW-90.0", "X2.0 Y-2.0", "IR"}},
                    GenerationCase{"RelativeMovesAndNoDecimals",
                                   {CDrawObj::line({100, 200}, {90, 250}),
                                    CDrawObj::line({90, 250}, {90, 250})},
                                   0,
                                   true,
                                   {"IS", "XP20S100 YP20S200", "X-10 Y50", "X0 Y0", "IR"}}),
    [](const auto& param) { return param.param.name; });

// Rows count from 1 with "IS" as row 1, so the three generated objects sit on rows 3, 4 and 5. The
// unknown kind gets row 0. Indexing the zero-based lines with the last object's row 5 reaches the
// line after it, "IR".
TEST(ProgramGenerator, RowOfEachObjectFollowsTheTwoHeaderLines) {
    std::vector<CDrawObj> drawing(4, CDrawObj::line({0, 0}, {1, 1}));
    drawing[2].kind = 42; // not generated, and no row
    const GeneratedProgram program = ProgramGenerator::generate(drawing, NumberFormat(3), true);
    EXPECT_EQ(program.rowOfObject, (std::vector<int>{3, 4, 0, 5}));
    EXPECT_EQ(program.lines.size(), 6u);
    EXPECT_EQ(program.lines[static_cast<std::size_t>(program.rowOfObject[3])], "IR");
}

// A trailing ".mcf" is dropped. A path whose ".mcf" sits only in a folder name, ending in ".dxf",
// comes back unchanged.
TEST(ProgramGenerator, ProgramIsNamedAfterTheDrawingWithoutItsExtension) {
    EXPECT_EQ(ProgramGenerator::transferNameFor("/home/op/parts/plate.mcf"),
              "/home/op/parts/plate");
    EXPECT_EQ(ProgramGenerator::transferNameFor(""), "");
    EXPECT_EQ(ProgramGenerator::transferNameFor("/data/a.mcf.d/plate.dxf"),
              "/data/a.mcf.d/plate.dxf");
}

} // namespace
} // namespace quendal

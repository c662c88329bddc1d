/*
 * Checks that HpglImporter turns plot text into CDrawObj lines and arcs, and that it counts what
 * it skips. The import helper runs importText on a fresh object vector and report. Each test
 * compares the resulting vector, and sometimes the report, with objects built by hand. A
 * parameterized suite writes one plot in many textual layouts and expects identical output. Single
 * tests cover mode escapes, IN, labels, PE-encoded data, circles, arcs, rectangles and a file that
 * cannot be opened.
 */
#include "motion/hpgl_importer.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

// Copies the report out only when the caller passes a pointer, so most tests can ignore it.
std::vector<CDrawObj> import(std::string_view text, ImportReport* reportOut = nullptr) {
    std::vector<CDrawObj> objects;
    ImportReport report;
    HpglImporter::importText(text, objects, report);
    if (reportOut != nullptr) {
        *reportOut = report;
    }
    return objects;
}

// The first pen-up move to (0,0) is kept as a zero-length Travel line. The two Drawn segments
// (0,0)→(100,0)→(100,100) follow it.
const std::vector<CDrawObj> kPenUpThenTwoDown{
    CDrawObj::line({0, 0}, {0, 0}, CDrawObj::Travel),
    CDrawObj::line({0, 0}, {100, 0}, CDrawObj::Drawn),
    CDrawObj::line({100, 0}, {100, 100}, CDrawObj::Drawn),
};

// The name becomes the generated test name; the text is the raw plot.
struct LayoutCase {
    const char* name;
    const char* text;
};

class HpglLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(HpglLayouts, EveryLayoutOfTheSamePlotGivesTheSameLines) {
    EXPECT_EQ(import(GetParam().text), kPenUpThenTwoDown);
}

// Every case encodes the same three moves in a different way, so IN and SP must add no objects. In
// Relative, PD100,0,0,100 after PR adds each pair to the pen: (0,0)+(100,0)=(100,0), then
// +(0,100)=(100,100).
INSTANTIATE_TEST_SUITE_P(
    Cases, HpglLayouts,
    testing::Values(LayoutCase{"OnePerLine", "PU0,0;\nPD100,0;\nPD100,100;\n"},
                    LayoutCase{"AllOnOneLine", "IN;SP1;PU0,0;PD100,0;PD100,100;"},
                    LayoutCase{"CrLf", "PU0,0;\r\nPD100,0;\r\nPD100,100;\r\n"},
                    LayoutCase{"BlanksAndLowerCase", "pu 0 0;pd 100 0 100 100;"},
                    LayoutCase{"RunTogether", "PU0,0PD100,0,100,100SP0"},
                    LayoutCase{"AbsoluteLists", "PU;PA0,0;PD;PA100,0,100,100;PU;"},
                    LayoutCase{"Relative", "PU0,0;PR;PD100,0,0,100;"},
                    LayoutCase{"DecimalsAndExponents", "PU0.0,-0;PD1e2,0.0;PD+100,1.0E+2;"},
                    LayoutCase{"InsidePcl", "\x1b"
                                            "E\x1b&l1O\x1b%0BIN;PU0,0;PD100,0,100,100;\x1b%0A\x1b"
                                            "E"},
                    LayoutCase{"DeviceControlEscapes",
                               "\x1b.Y\x1b.I81;;17:\x1b.N;19:IN;PU0,0;PD100,0;\nPD100,100;"
                               "PUSP0;\x1b.Z"}),
    [](const auto& param) { return param.param.name; });

// Only two objects come through. PD500,500, between the second and third escape, is not read, so
// the last line ends at (100,0) rather than (500,500).
TEST(HpglImporter, TextOutsideHpglModeIsNotRead) {
    const auto objects = import("\x1b%0BPU0,0;\x1b%1APD500,500;\x1b%0BPD100,0;");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[1].end, (DrawPoint{100, 0}));
}

// PR makes PU10,10 a relative move from the origin to (10,10). IN then restores absolute mode, so
// PD10,10 draws a zero-length Drawn line at (10,10) instead of moving to (20,20).
TEST(HpglImporter, InitialiseResetsRelativeMode) {
    const auto objects = import("PR;PU10,10;IN;PD10,10;");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].end, (DrawPoint{10, 10}));
    EXPECT_EQ(objects[1], CDrawObj::line({10, 10}, {10, 10}, CDrawObj::Drawn));
}

// Each LB swallows text up to its terminator, PD commands included. The first label ends at the
// default terminator byte, the second at '*' after DT*, and the third at the default again after
// the bare DT;. The summary reports the three imported objects and the three skipped labels.
TEST(HpglImporter, LabelsAreSkippedToTheirTerminatorAndCounted) {
    ImportReport report;
    const auto objects =
        import("PU0,0;LBPD900,900;\x03;PD100,0;DT*;LBA;B*PD100,100;DT;LBX\x03;", &report);
    EXPECT_EQ(objects, kPenUpThenTwoDown);
    EXPECT_EQ(report.skippedCount("LB"), 3u);
    EXPECT_EQ(report.text(), "Imported 3 objects; skipped 3 LB");
}

// Both strings encode the same pen-up to (0,0) and pen-down to (100,0), once with 8-bit digits and
// once with 7-bit digits.
TEST(HpglImporter, PolylineEncodedDataInBothDigitModes) {
    // 0 encodes as the terminator 191 (7-bit: 95 '_'); 100 → 200 = 8 + 3·64 (7-bit 8 + 6·32).
    for (const char* text : {"PE<=\xbf\xbf\n\x47\xc2\xbf;", "PE7<=__\nGe_;"}) {
        const auto objects = import(text);
        ASSERT_EQ(objects.size(), 2u) << text;
        EXPECT_EQ(objects[0], CDrawObj::line({0, 0}, {0, 0}, CDrawObj::Travel));
        EXPECT_EQ(objects[1], CDrawObj::line({0, 0}, {100, 0}, CDrawObj::Drawn));
    }
    // Fraction bits: '>' 1 halves every value; a negative value has bit 0 set.
    const auto halves = import("PE>\xc1=\xc2\xc3;");
    // With one fraction bit, the single pair lands at (-0.5, 1.0) and yields one object.
    ASSERT_EQ(halves.size(), 1u);
    EXPECT_EQ(halves[0].end, (DrawPoint{-0.5, 1.0}));
}

// CI draws around the pen without moving it. A Connecting line goes out to (100+25, 100), the full
// 360° arc runs, and an object returns to the centre (100,100). Only then does PD draw to
// (150,100).
TEST(HpglImporter, CircleIsReachedAndLeftByTravelLines) {
    const auto objects = import("PU100,100;CI25;PD150,100;");
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[1], CDrawObj::line({100, 100}, {125, 100}, CDrawObj::Connecting));
    EXPECT_EQ(objects[2].kind, CDrawObj::ArcCcw);
    EXPECT_EQ(objects[2].centre, (DrawPoint{100, 100}));
    EXPECT_EQ(objects[2].radius, 25.0);
    EXPECT_EQ(objects[2].sector, 360.0f);
    EXPECT_EQ(objects[3].end, (DrawPoint{100, 100}));
    EXPECT_EQ(objects[4], CDrawObj::line({100, 100}, {150, 100}, CDrawObj::Drawn));
}

// AA0,0,90 from the pen at (10,0) starts at 0° and turns +90° about the origin, ending at (0,10).
// AR gives its centre relative to that pen, (0,10)+(0,-10)=(0,0), and turns clockwise from 90°
// back to (10,0). Both arcs stay Drawn because of the earlier PD.
TEST(HpglImporter, ArcsTurnByTheirSweepFromThePen) {
    const auto objects = import("PU10,0;PD;AA0,0,90;AR0,-10,-90;");
    ASSERT_EQ(objects.size(), 3u);
    const CDrawObj& ccw = objects[1];
    EXPECT_EQ(ccw.kind, CDrawObj::ArcCcw);
    EXPECT_EQ(ccw.pen, CDrawObj::Drawn);
    EXPECT_FLOAT_EQ(ccw.startAngle, 0.0f);
    EXPECT_FLOAT_EQ(ccw.sector, 90.0f);
    EXPECT_NEAR(ccw.end.x, 0.0, 1e-9);
    EXPECT_NEAR(ccw.end.y, 10.0, 1e-9);
    const CDrawObj& cw = objects[2];
    EXPECT_EQ(cw.kind, CDrawObj::ArcCw);
    EXPECT_NEAR(cw.centre.y, 0.0, 1e-9);
    EXPECT_FLOAT_EQ(cw.startAngle, 90.0f);
    EXPECT_EQ(cw.start, ccw.end);
    EXPECT_NEAR(cw.end.x, 10.0, 1e-9);
}

// EA30,50 from (10,20) adds four lines that end back at (10,20). ER-5,-5 is relative to that
// corner, so its far corner is (5,15). Nine objects result: the pen-up plus two groups of four.
TEST(HpglImporter, RectanglesAreFourLinesBackToTheCorner) {
    const auto objects = import("PU10,20;EA30,50;ER-5,-5;");
    ASSERT_EQ(objects.size(), 9u);
    EXPECT_EQ(objects[1], CDrawObj::line({10, 20}, {30, 20}));
    EXPECT_EQ(objects[2], CDrawObj::line({30, 20}, {30, 50}));
    EXPECT_EQ(objects[4].end, (DrawPoint{10, 20}));
    EXPECT_EQ(objects[6].end, (DrawPoint{5, 15}));
}

// importFile returns false and puts the path into the error text when the file cannot be opened.
TEST(HpglImporter, UnreadableFileIsReportedByName) {
    std::vector<CDrawObj> objects;
    ImportReport report;
    std::string error;
    EXPECT_FALSE(HpglImporter::importFile("/nonexistent/plot.plt", objects, report, error));
    EXPECT_NE(error.find("Cannot open HPGL file /nonexistent/plot.plt"), std::string::npos);
}

} // namespace
} // namespace quendal

/*
 * Feeds DXF text built in memory to the importer and checks the drawing objects and report it
 * produces. Entities come from the ENTITIES section, with blocks reached through INSERT, and
 * become lines and arcs. A Connecting line is added wherever an object does not start where the
 * last one ended, counting from the given start point, and skipped entities are counted by kind.
 * Each pair is a group code line followed by a value line, so a value that looks like a code or an
 * entity name stays a value.
 */
#include "motion/dxf_importer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quendal {
namespace {

// Builds DXF text from (code, value) pairs, codes padded as most writers do.
std::string dxf(std::initializer_list<std::pair<int, std::string>> pairs) {
    // Codes are right-aligned in three columns, so 8 becomes "  8" and 210 stays as it is.
    std::string text;
    for (const auto& [code, value] : pairs) {
        std::string c = std::to_string(code);
        text += std::string(c.size() < 3 ? 3 - c.size() : 0, ' ') + c + "\n" + value + "\n";
    }
    return text;
}

// Wraps the body in an ENTITIES section and ends the file with EOF.
std::string entities(const std::string& body) {
    return dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + body + dxf({{0, "ENDSEC"}, {0, "EOF"}});
}

struct Imported {
    std::vector<CDrawObj> objects;
    ImportReport report;
};

// A failed import reports the importer's error text. start is the point the first connecting line
// leaves from.
Imported import(const std::string& text, DrawPoint start = {}) {
    Imported result;
    std::string error;
    EXPECT_TRUE(DxfImporter::importText(text, start, result.objects, result.report, error))
        << error;
    return result;
}

void expectNear(DrawPoint actual, DrawPoint expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

// Radius 5 around (10, 10) starts at 0 degrees, at (15, 10), which is also where the full 360
// degree clockwise circle ends. The travel goes from the start point (1, 2) to there.
TEST(DxfImporter, CircleIsReachedByAConnectingLineAndStartsAtZeroDegrees) {
    const auto r =
        import(entities(dxf({{0, "CIRCLE"}, {8, "0"}, {10, "10"}, {20, "10"}, {40, "5"}})), {1, 2});
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(r.objects[0], CDrawObj::line({1, 2}, {15, 10}, CDrawObj::Connecting));
    const CDrawObj& circle = r.objects[1];
    EXPECT_EQ(circle.kind, CDrawObj::ArcCw);
    EXPECT_EQ(circle.pen, CDrawObj::Drawn);
    EXPECT_EQ(circle.start, (DrawPoint{15, 10}));
    EXPECT_EQ(circle.end, (DrawPoint{15, 10}));
    EXPECT_EQ(circle.startAngle, 0.0f);
    EXPECT_EQ(circle.sector, 360.0f);
}

// DXF arcs run counter-clockwise from angle 50 to angle 51. The import starts at the end angle, 90
// at (0, 10), and sweeps -90 back to (10, 0), and the travel from (0, 0) ends at that start.
TEST(DxfImporter, ArcIsBuiltFromItsEndAngleBack) {
    const auto r = import(
        entities(dxf({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"}})));
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(r.objects[0].pen, CDrawObj::Connecting);
    const CDrawObj& arc = r.objects[1];
    EXPECT_EQ(arc.kind, CDrawObj::ArcCcw);
    EXPECT_EQ(arc.startAngle, 90.0f);
    EXPECT_EQ(arc.sector, -90.0f);
    expectNear(arc.start, {0, 10});
    expectNear(arc.end, {10, 0});
    EXPECT_EQ(r.objects[0].end, arc.start);
}

// From 300 to 60 degrees the arc crosses zero and spans 120 degrees, so it starts at 60 with a
// sector of -120.
TEST(DxfImporter, ArcAcrossZeroDegreesHasANegativeSector) {
    const auto r = import(entities(dxf({{0, "ARC"}, {40, "1"}, {50, "300"}, {51, "60"}})));
    EXPECT_EQ(r.objects.at(1).sector, -120.0f);
    EXPECT_EQ(r.objects.at(1).startAngle, 60.0f);
}

// ENTITIES here is the name of a block, and the LINE inside that block is never inserted, so
// nothing comes out.
TEST(DxfImporter, WithoutEntitiesSectionNothingIsImported) {
    const std::string blocksOnly = dxf({{0, "SECTION"},
                                        {2, "BLOCKS"},
                                        {0, "BLOCK"},
                                        {2, "ENTITIES"},
                                        {0, "LINE"},
                                        {11, "5"},
                                        {0, "ENDBLK"},
                                        {0, "ENDSEC"},
                                        {0, "EOF"}});
    const auto r = import(blocksOnly);
    EXPECT_TRUE(r.objects.empty());
    EXPECT_EQ(r.report.text(), "Imported 0 objects");
}

// The first LINE starts at the start point, so no travel precedes it. TEXT is skipped together
// with its coordinates, and the second LINE starts at (3, 4), where the first ended. Both exponent
// forms are read as numbers.
TEST(DxfImporter, ValuesThatLookLikeNamesOrCodesAreValues) {
    // Layer "10" right before the 10 code, layer "LINE", a text "ARC", a
    // handle "20" and an entity name inside a header variable.
    const std::string text =
        dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$X"}, {1, "LINE"}, {0, "ENDSEC"}}) +
        entities(dxf({{0, "LINE"},
                      {5, "20"},
                      {8, "10"},
                      {10, "1"},
                      {20, "2"},
                      {11, "3"},
                      {21, "4"},
                      {0, "TEXT"},
                      {8, "LINE"},
                      {1, "ARC"},
                      {10, "99"},
                      {20, "99"},
                      {0, "LINE"},
                      {8, "ARC"},
                      {10, "3"},
                      {20, "4"},
                      {11, "1e-05"},
                      {21, "+4.5E1"}}));
    const auto r = import(text, {1, 2});
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(r.objects[0], CDrawObj::line({1, 2}, {3, 4}));
    EXPECT_EQ(r.objects[1], CDrawObj::line({3, 4}, {1e-05, 45}));
    EXPECT_EQ(r.report.text(), "Imported 2 objects; skipped 1 TEXT");
}

// Codes without padding, CRLF line ends and a trailing space after a number are all read.
TEST(DxfImporter, UnpaddedCodesAndCrLfLineEnds) {
    const auto r = import("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n10\r\n0\r\n20\r\n0\r\n"
                          "11\r\n100 \r\n21\r\n0\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    ASSERT_EQ(r.objects.size(), 1u);
    EXPECT_EQ(r.objects[0], CDrawObj::line({0, 0}, {100, 0}));
}

// Absent coordinates read as 0, so the first line runs from (0, 0) to (10, 0), and the second
// continues from its end. The third starts at 30, which adds a travel from (20, 0). imported()
// counts the travel line too.
TEST(DxfImporter, DisconnectedLinesGetATravelLineBetweenThem) {
    const auto r = import(entities(dxf({{0, "LINE"},
                                        {11, "10"},
                                        {0, "LINE"},
                                        {10, "10"},
                                        {11, "20"},
                                        {0, "LINE"},
                                        {10, "30"},
                                        {11, "40"}})));
    ASSERT_EQ(r.objects.size(), 4u);
    EXPECT_EQ(r.objects[2], CDrawObj::line({20, 0}, {30, 0}, CDrawObj::Connecting));
    EXPECT_EQ(r.report.imported(), 4u);
}

// Extrusion (0, 0, -1) mirrors x. The points at 30 and 150 degrees around (50, 10) with radius 8
// are (56.93, 14) and (43.07, 14), and negating x gives the expected start and end.
TEST(DxfImporter, MirroredExtrusionIsTurnedIntoWorldCoordinates) {
    const auto r = import(entities(dxf({{0, "ARC"},
                                        {10, "50"},
                                        {20, "10"},
                                        {40, "8"},
                                        {50, "30"},
                                        {51, "150"},
                                        {210, "0"},
                                        {220, "0"},
                                        {230, "-1"}})));
    const CDrawObj& arc = r.objects.at(1);
    expectNear(arc.centre, {-50, 10});
    expectNear(arc.start, {-56.92820323027551, 14});
    expectNear(arc.end, {-43.07179676972449, 14});
    EXPECT_NEAR(arc.sector, -120.0f, 1e-4);
}

// A bulge of 1 is a half circle, and 0.4142 (tan 22.5 degrees) is a quarter. The closed LWPOLYLINE
// goes out on the lower half from (60, 0) and back on the upper half to (60, 0). A travel then
// reaches the POLYLINE at (80, 0), whose first vertex bends up to (100, 20) and whose last segment
// is straight.
TEST(DxfImporter, PolylineBulgesBecomeArcs) {
    // A closed LWPOLYLINE of two half circles, and a POLYLINE with a quarter arc.
    const auto r = import(
        entities(dxf({{0, "LWPOLYLINE"}, {90, "2"},       {70, "1"},    {10, "60"},
                      {20, "0"},         {42, "1.0"},     {10, "80"},   {20, "0"},
                      {42, "1"},         {0, "POLYLINE"}, {66, "1"},    {70, "0"},
                      {0, "VERTEX"},     {10, "80"},      {20, "0"},    {42, "0.4142135623730951"},
                      {0, "VERTEX"},     {10, "100"},     {20, "20"},   {0, "VERTEX"},
                      {10, "100"},       {20, "40"},      {0, "SEQEND"}})),
        {60, 0});
    ASSERT_EQ(r.objects.size(), 5u); // with the travel from (60,0) to the POLYLINE
    const CDrawObj& lower = r.objects[0];
    EXPECT_EQ(lower.kind, CDrawObj::ArcCcw);
    expectNear(lower.centre, {70, 0});
    EXPECT_DOUBLE_EQ(lower.radius, 10.0);
    EXPECT_NEAR(lower.sector, 180.0f, 1e-4);
    EXPECT_NEAR(lower.startAngle, 180.0f, 1e-4);
    EXPECT_EQ(r.objects[1].end, (DrawPoint{60, 0}));
    EXPECT_EQ(r.objects[2], CDrawObj::line({60, 0}, {80, 0}, CDrawObj::Connecting));
    const CDrawObj& quarter = r.objects[3];
    expectNear(quarter.centre, {80, 20});
    EXPECT_NEAR(quarter.sector, 90.0f, 1e-4);
    EXPECT_EQ(quarter.end, (DrawPoint{100, 20}));
    EXPECT_EQ(r.objects[4], CDrawObj::line({100, 20}, {100, 40}));
}

// The block's line is taken relative to the base point (1, 0), giving (0, 0) to (1, 0). Scaling by
// 2 and turning by 90 degrees gives (0, 0) to (0, 2), placed at (10, 5). The count depends on
// kMaxBlockNesting, and the INSERT of NONE is reported as a missing block.
TEST(DxfImporter, InsertPlacesBlockEntitiesScaledAndRotated) {
    const std::string text = dxf({{0, "SECTION"},
                                  {2, "BLOCKS"},
                                  {0, "BLOCK"},
                                  {2, "PART"},
                                  {10, "1"},
                                  {20, "0"},
                                  {0, "LINE"},
                                  {10, "1"},
                                  {20, "0"},
                                  {11, "2"},
                                  {21, "0"},
                                  {0, "INSERT"},
                                  {2, "PART"},
                                  {0, "ENDBLK"},
                                  {0, "ENDSEC"}}) +
                             entities(dxf({{0, "INSERT"},
                                           {2, "PART"},
                                           {10, "10"},
                                           {20, "5"},
                                           {41, "2"},
                                           {42, "2"},
                                           {50, "90"},
                                           {0, "INSERT"},
                                           {2, "NONE"}}));
    const auto r = import(text, {10, 5});
    // The block inserts itself: it is followed down to the nesting limit, then left out.
    ASSERT_EQ(r.objects.size(), 2u * DxfImporter::kMaxBlockNesting - 1);
    expectNear(r.objects[0].start, {10, 5});
    expectNear(r.objects[0].end, {10, 7});
    EXPECT_EQ(r.report.skippedCount("INSERT nested too deep"), 1u);
    EXPECT_EQ(r.report.skippedCount("INSERT of a missing block"), 1u);
}

// Group 67 set to 1 puts the LINE in paper space, so it is skipped and counted apart from plain
// LINEs. Unknown kinds are counted by name.
TEST(DxfImporter, PaperSpaceAndUnknownEntitiesAreCounted) {
    const auto r = import(entities(dxf({{0, "HATCH"},
                                        {0, "LINE"},
                                        {67, "1"},
                                        {11, "5"},
                                        {0, "TEXT"},
                                        {0, "HATCH"},
                                        {0, "HATCH"}})));
    EXPECT_TRUE(r.objects.empty());
    EXPECT_EQ(r.report.text(),
              "Imported 0 objects; skipped 3 HATCH, 1 LINE in paper space, 1 TEXT");
}

// The third line, "LINE", stands where a code is expected, and the error names that line. A file
// that cannot be opened gives an error that includes its path.
TEST(DxfImporter, ANonNumericCodeLineIsRefused) {
    std::vector<CDrawObj> objects;
    ImportReport report;
    std::string error;
    EXPECT_FALSE(DxfImporter::importText("  0\nSECTION\nLINE\n", {}, objects, report, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_FALSE(DxfImporter::importFile("/nonexistent/a.dxf", {}, objects, report, error));
    EXPECT_NE(error.find("Cannot open DXF file /nonexistent/a.dxf"), std::string::npos);
}

} // namespace
} // namespace quendal

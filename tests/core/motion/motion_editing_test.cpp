/*
 * Tests MotionEditing operations on a CMotionDoc whose path starts at (100, 50). The operations
 * draw lines chained from the path end and append quarter arcs that leave the current heading
 * tangentially. They also insert or remove objects, drag grab squares, and apply dialog
 * parameters. Most tests check that every object still starts where the previous one ends and that
 * the document is marked modified.
 */
#include "motion/motion_editing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quendal {
namespace {

// Coordinates are compared within 1e-6, and what labels any failure.
void expectNear(DrawPoint actual, DrawPoint expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
}

// Every object starts where the one before it ends.
void expectConnected(const CMotionDoc& doc) {
    // The loop starts at 1, so an empty or one-object document passes.
    const auto& objects = doc.objects();
    for (std::size_t i = 1; i < objects.size(); ++i) {
        expectNear(objects[i].start, objects[i - 1].end, "join");
    }
}

// clear() sets the path start that the first drawn object begins from.
class MotionEditingTest : public testing::Test {
protected:
    void SetUp() override { doc.clear({100, 50}); }
    CMotionDoc doc;
};

// The first line begins at the path start and is of kind Drawn. The second begins where the first
// ends.
TEST_F(MotionEditingTest, DrawnLinesChainFromThePathStart) {
    MotionEditing::drawLine(doc, {200, 50});
    MotionEditing::drawLine(doc, {200, 80});
    ASSERT_EQ(doc.objects().size(), 2u);
    EXPECT_EQ(doc.objects()[0], CDrawObj::line({100, 50}, {200, 50}, CDrawObj::Drawn));
    EXPECT_EQ(doc.objects()[1].start, (DrawPoint{200, 50}));
    EXPECT_TRUE(doc.modified());
}

// One quarter-arc scenario: an optional leading line sets the heading, and the fields give the arc
// expected after it.
struct QuarterArcCase {
    const char* name;
    DrawPoint lineEnd; // from the path start (100, 50); none when equal to it
    bool clockwise;
    // In these cases kind 3 goes with counter-clockwise arcs and kind 2 with clockwise ones.
    int kind;
    float sector;
    // Angle of the arc's start point as seen from its centre, in degrees.
    float startAngle;
    DrawPoint end;
};

class QuarterArc : public MotionEditingTest, public testing::WithParamInterface<QuarterArcCase> {};

// When lineEnd differs from the path start, a line is drawn first and the arc follows its heading.
// Otherwise the heading is +X. Either way the arc starts at lineEnd.
TEST_P(QuarterArc, LeavesThePathEndTangentially) {
    const auto& c = GetParam();
    if (!(c.lineEnd == DrawPoint{100, 50})) {
        MotionEditing::drawLine(doc, c.lineEnd);
    }
    MotionEditing::appendQuarterArc(doc, c.clockwise, 10);
    const CDrawObj& arc = doc.objects().back();
    EXPECT_EQ(arc.kind, c.kind);
    EXPECT_EQ(arc.sector, c.sector);
    EXPECT_NEAR(arc.startAngle, c.startAngle, 1e-4);
    EXPECT_EQ(arc.start, c.lineEnd);
    expectNear(arc.end, c.end, "arc end");
    EXPECT_TRUE(doc.modified());
}

// AfterLineUpCcw heads +Y to (100,80), so a left turn has its centre at (90,80), starts at angle 0
// and ends at (90,90). AfterLineLeftCw heads −X to (70,50), so the centre is (70,60), the start
// angle 270, and −90 degrees of sweep ends at (60,60).
INSTANTIATE_TEST_SUITE_P(
    Cases, QuarterArc,
    testing::Values(
        // Along +X, a left turn ends 10 up and 10 along; a right turn 10 down.
        QuarterArcCase{"EmptyCcw", {100, 50}, false, 3, 90.0f, 270.0f, {110, 60}},
        QuarterArcCase{"EmptyCw", {100, 50}, true, 2, -90.0f, 90.0f, {110, 40}},
        QuarterArcCase{"AfterLineUpCcw", {100, 80}, false, 3, 90.0f, 0.0f, {90, 90}},
        QuarterArcCase{"AfterLineLeftCw", {70, 50}, true, 2, -90.0f, 270.0f, {60, 60}}),
    [](const auto& param) { return param.param.name; });

// directionAtEnd reports the heading in degrees, here 180 for −X.
TEST_F(MotionEditingTest, ArcAfterArcContinuesTangentially) {
    MotionEditing::appendQuarterArc(doc, false, 10);
    MotionEditing::appendQuarterArc(doc, false, 10);
    // Two left quarter turns from +X: a half circle, heading -X at (100, 70).
    expectNear(doc.objects().back().end, {100, 70}, "half circle");
    EXPECT_NEAR(MotionEditing::directionAtEnd(doc), 180.0, 1e-6);
}

// Inserting a 5-long line after object 0's end continues its +X heading, from (200,50) to
// (205,50). The following line is shifted by (5,0). Inserting at object 0's start puts the arc
// first, from the path start.
TEST_F(MotionEditingTest, InsertingCarriesTheRestOfThePathAlong) {
    MotionEditing::drawLine(doc, {200, 50});
    MotionEditing::drawLine(doc, {200, 80});
    MotionEditing::insert(doc, 0, GrabSquare::End, CDrawObj::Line, 5);
    ASSERT_EQ(doc.objects().size(), 3u);
    EXPECT_EQ(doc.objects()[1], CDrawObj::line({200, 50}, {205, 50}));
    expectNear(doc.objects()[2].end, {205, 80}, "carried along");
    expectConnected(doc);

    MotionEditing::insert(doc, 0, GrabSquare::Start, CDrawObj::ArcCw, 10);
    ASSERT_EQ(doc.objects().size(), 4u);
    EXPECT_EQ(doc.objects()[0].kind, CDrawObj::ArcCw);
    EXPECT_EQ(doc.objects()[0].start, (DrawPoint{100, 50}));
    expectConnected(doc);
}

// Removing the vertical line shifts the next line by (0,−30) so it starts at (200,50). Clearing
// the flag first shows that remove itself sets it. An index past the end changes nothing.
TEST_F(MotionEditingTest, DeletingJoinsTheNeighbours) {
    MotionEditing::drawLine(doc, {200, 50});
    MotionEditing::drawLine(doc, {200, 80});
    MotionEditing::drawLine(doc, {150, 80});
    doc.setModified(false);
    MotionEditing::remove(doc, 1);
    ASSERT_EQ(doc.objects().size(), 2u);
    EXPECT_EQ(doc.objects()[1], CDrawObj::line({200, 50}, {150, 50}));
    EXPECT_TRUE(doc.modified());
    MotionEditing::remove(doc, 5); // nothing there
    EXPECT_EQ(doc.objects().size(), 2u);
}

// Dragging a line end moves the following object whole, by (10,10) here. Dragging object 1's start
// moves object 0's end. Dragging object 0's start moves the path start.
TEST_F(MotionEditingTest, DraggingALineEndMovesTheNextObjectWithIt) {
    MotionEditing::drawLine(doc, {200, 50});
    MotionEditing::drawLine(doc, {200, 80});
    MotionEditing::moveGrabSquare(doc, 0, GrabSquare::End, {210, 60});
    EXPECT_EQ(doc.objects()[0].end, (DrawPoint{210, 60}));
    EXPECT_EQ(doc.objects()[1], CDrawObj::line({210, 60}, {210, 90}));
    MotionEditing::moveGrabSquare(doc, 1, GrabSquare::Start, {0, 0});
    EXPECT_EQ(doc.objects()[0].end, (DrawPoint{0, 0}));
    MotionEditing::moveGrabSquare(doc, 0, GrabSquare::Start, {1, 1});
    EXPECT_EQ(doc.pathStart(), (DrawPoint{1, 1}));
}

// The drop point (100,20) lies at 270° from the centre, so the clockwise sweep from 90° becomes
// −180. The end is put on the circle at radius 10, at (100,30). Dragging the centre to (0,0)
// shifts the arc by (−100,−40), so its start goes from (100,50) to (0,10).
TEST_F(MotionEditingTest, DraggingAnArcEndChangesItsSectorKeepingTheDirection) {
    MotionEditing::appendQuarterArc(doc, true, 10); // centre (100, 40), from 90° to 0°
    MotionEditing::drawLine(doc, {130, 40});
    MotionEditing::moveGrabSquare(doc, 0, GrabSquare::End, {100, 20});
    const CDrawObj& arc = doc.objects()[0];
    EXPECT_FLOAT_EQ(arc.sector, -180.0f);
    expectNear(arc.end, {100, 30}, "on the circle");
    expectConnected(doc);
    MotionEditing::moveGrabSquare(doc, 0, GrabSquare::Centre, {0, 0});
    expectNear(doc.objects()[0].start, {0, 10}, "moved whole");
    expectConnected(doc);
}

// With centre (0,0) and radius 20, the corrected start angle 90 puts the start at (0,20). The
// sector −45 puts the end at angle 45. The following line is moved so it stays joined.
TEST_F(MotionEditingTest, ParameterDialogForcesSignsAndRecomputesEnds) {
    MotionEditing::appendQuarterArc(doc, true, 10);
    MotionEditing::drawLine(doc, {300, 300});
    ObjectParameters values = ObjectParameters::of(doc.objects()[0]);
    values.radius = 20;
    values.startAngle = -90; // loses its sign
    values.sector = 45;      // clockwise arcs turn negative
    values.centre = {0, 0};
    MotionEditing::applyParameters(doc, 0, values);
    const CDrawObj& arc = doc.objects()[0];
    EXPECT_FLOAT_EQ(arc.startAngle, 90.0f);
    EXPECT_FLOAT_EQ(arc.sector, -45.0f);
    expectNear(arc.start, {0, 20}, "start");
    expectNear(arc.end,
               {20 * std::cos(45 / kDegreesPerRadian), 20 * std::sin(45 / kDegreesPerRadian)},
               "end");
    expectConnected(doc);

    values = ObjectParameters::of(doc.objects()[1]);
    values.start = {1, 2};
    values.end = {3, 4};
    MotionEditing::applyParameters(doc, 1, values);
    EXPECT_EQ(doc.objects()[1], CDrawObj::line({1, 2}, {3, 4}));
    expectConnected(doc); // the arc before it moved along
}

} // namespace
} // namespace quendal

/*
 * Tests the mapping between drawing units and canvas pixels, and the hit tests, grab squares,
 * selection cycling and axis dragging built on it. Each test starts from the canvas() helper, a
 * 500 by 300 area at (10, 20) with the axes in column 2 and row 6, and sets the scales or factors
 * it needs. The expected pixels are traced from those values. The cases fit a grid of 50 px
 * columns and 25 px rows, with scaleX and scaleY giving drawing units per cell.
 */
#include "motion/canvas_geometry.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

// The area's right and bottom are inclusive, hence the minus one: a width of 500 spans x 10 to
// 509.
CanvasGeometry canvas(int width = 500, int height = 300) {
    CanvasGeometry g;
    g.area = {10, 20, 10 + width - 1, 20 + height - 1};
    g.axisColumn = 2;
    g.axisRow = 6;
    return g;
}

struct PixelCase {
    DrawPoint point;
    double scaleX, scaleY, factorX, factorY;
    PixelPoint pixel;
};

class ToPixel : public testing::TestWithParam<PixelCase> {};

// Axis crossing at (10 + 33 + 100, 20 + 150) = (143, 170).
TEST_P(ToPixel, FollowsScaleFactorAndAxisOffsets) {
    CanvasGeometry g = canvas();
    const auto& c = GetParam();
    g.scaleX = c.scaleX;
    g.scaleY = c.scaleY;
    g.factorX = c.factorX;
    g.factorY = c.factorY;
    EXPECT_EQ(g.toPixel(c.point), c.pixel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToPixel,
    testing::Values(PixelCase{{0, 0}, 2000, 1000, 1, 1, {143, 170}},
                    PixelCase{{2000, 1000}, 2000, 1000, 1, 1, {193, 145}},
                    PixelCase{{-2000, -1000}, 2000, 1000, 1, 1, {93, 195}},
                    PixelCase{{39, 39}, 2000, 1000, 1, 1, {143, 170}},   // truncated, not rounded
                    PixelCase{{-79, -79}, 2000, 1000, 1, 1, {142, 171}}, // towards zero
                    PixelCase{{8000, 4000}, 2000, 1000, 4, 4, {193, 145}},
                    PixelCase{{100, 100}, 100, 100, 1, 1, {193, 145}},
                    PixelCase{{1e300, -1e300}, 1, 1, 1, 1, {143 + 100000000, 170 + 100000000}}));

// With factorX 2, 50 px right of the crossing is 2000 units times 2, so (193, 145) maps back to
// (4000, 1000).
TEST(CanvasGeometry, PressPositionsConvertBackByTheInverse) {
    CanvasGeometry g = canvas();
    g.factorX = 2;
    for (const PixelPoint p : {PixelPoint{143, 170}, PixelPoint{200, 100}, PixelPoint{11, 300}}) {
        EXPECT_EQ(g.toPixel(g.toPoint(p)), p);
    }
    EXPECT_EQ(g.toPoint({193, 145}), (DrawPoint{4000, 1000}));
}

// The cases fit columns of width/50 and rows of height/25, floored but never below 1: 549 gives
// 10, and 20 wide or 10 high still give one cell.
TEST(CanvasGeometry, GridHasAtLeastOneCellEachWay) {
    EXPECT_EQ(canvas(500, 300).gridColumns(), 10);
    EXPECT_EQ(canvas(500, 300).gridRows(), 12);
    EXPECT_EQ(canvas(549, 49).gridColumns(), 10);
    EXPECT_EQ(canvas(20, 10).gridColumns(), 1);
    EXPECT_EQ(canvas(20, 10).gridRows(), 1);
}

// In track mode 500 units per 50 px gives 10 units per pixel in x and 1000 per 25 px gives 40 in
// y. So (1000, -2000) moves 100 px right and 50 down, while (9, 39) stays on the crossing.
TEST(CanvasGeometry, TrackModeUsesIntegerUnitsPerCell) {
    CanvasGeometry g = canvas();
    g.scaleX = 500;
    g.scaleY = 1000;
    EXPECT_EQ(g.trackPixel(0, 0), (PixelPoint{143, 170}));
    EXPECT_EQ(g.trackPixel(1000, -2000), (PixelPoint{243, 220}));
    EXPECT_EQ(g.trackPixel(9, 39), (PixelPoint{143, 170}));
}

// The diagonal's rectangle spans x 143 to 193 and y 145 to 170. The flat and upright lines get 2
// px each side: y up to 172 for the flat one, x down to 141 for the upright one.
TEST(CanvasGeometry, LineHitsItsSpannedRectangleWidenedWhereFlat) {
    const CanvasGeometry g = canvas();
    const CDrawObj diagonal = CDrawObj::line({0, 0}, {2000, 1000}); // (143,170)-(193,145)
    EXPECT_TRUE(g.hits(diagonal, {150, 150}));
    EXPECT_TRUE(g.hits(diagonal, {193, 145}));
    EXPECT_FALSE(g.hits(diagonal, {194, 150}));
    EXPECT_FALSE(g.hits(diagonal, {150, 172}));
    const CDrawObj flat = CDrawObj::line({0, 0}, {2000, 0});
    EXPECT_TRUE(g.hits(flat, {160, 172}));
    EXPECT_FALSE(g.hits(flat, {160, 173}));
    const CDrawObj upright = CDrawObj::line({0, 0}, {0, 1000});
    EXPECT_TRUE(g.hits(upright, {141, 160}));
    EXPECT_FALSE(g.hits(upright, {140, 160}));
}

// 4000 units at 2000 per 50 px is 100 px. The polygon begins at the arc's start at 0 degrees, and
// entry 6 is the centre that closes it.
TEST(CanvasGeometry, ArcHitsItsPolygonThroughTheCentre) {
    const CanvasGeometry g = canvas();
    // Quarter arc of radius 4000 units in X (100 px) around the axis crossing.
    const CDrawObj arc = CDrawObj::arc(CDrawObj::ArcCcw, {0, 0}, 4000, 0, 90);
    const auto polygon = g.arcPolygon(arc);
    EXPECT_EQ(polygon[0], (PixelPoint{243, 170}));
    EXPECT_EQ(polygon[6], (PixelPoint{143, 170}));
    EXPECT_TRUE(g.hits(arc, {180, 150}));
    EXPECT_FALSE(g.hits(arc, {120, 150})); // other quadrant
    EXPECT_FALSE(g.hits(arc, {180, 190}));
}

// A point counts when it is within 3 px of a square's point in both x and y. (246, 167) is 3 px
// off the arc's start, while (247, 170) is 4 px off and misses.
TEST(CanvasGeometry, GrabSquaresReachThreePixels) {
    const CanvasGeometry g = canvas();
    const CDrawObj arc = CDrawObj::arc(CDrawObj::ArcCcw, {0, 0}, 4000, 0, 90);
    EXPECT_EQ(g.grabSquareAt(arc, {246, 167}), GrabSquare::Start);
    EXPECT_EQ(g.grabSquareAt(arc, {247, 170}), GrabSquare::None);
    EXPECT_EQ(g.grabSquareAt(arc, {140, 173}), GrabSquare::Centre);
    const CDrawObj line = CDrawObj::line({0, 0}, {2000, 1000});
    EXPECT_EQ(g.grabSquareAt(line, {143, 170}), GrabSquare::Start);
    EXPECT_EQ(g.grabSquareAt(line, {195, 147}), GrabSquare::End);
}

// An empty hit list gives nothing, and no selection picks the first hit. Otherwise selection moves
// to the hit after the current one and wraps from the last. A current that is not among the hits
// restarts at the first, and a single hit selects itself again.
TEST(CanvasGeometry, RepeatedPressesStepThroughStackedObjects) {
    const std::vector<std::size_t> hits{2, 5, 7};
    EXPECT_EQ(CanvasGeometry::nextSelection({}, 5), std::nullopt);
    EXPECT_EQ(CanvasGeometry::nextSelection(hits, std::nullopt), 2u);
    EXPECT_EQ(CanvasGeometry::nextSelection(hits, 2), 5u);
    EXPECT_EQ(CanvasGeometry::nextSelection(hits, 7), 2u);
    EXPECT_EQ(CanvasGeometry::nextSelection(hits, 3), 2u);
    EXPECT_EQ(CanvasGeometry::nextSelection({4}, 4), 4u);
}

// The horizontal axis is at y 170 and the vertical at x 143, and both are grabbed within 6 px. A
// drag moves by whole cells only, truncated: 99 px is one 50 px column, and 24 px is less than a
// 25 px row. The result is held between 0 and the grid's column and row counts.
TEST(CanvasGeometry, AxesAreGrabbedNearbyAndDraggedByWholeCellsWithinTheGrid) {
    CanvasGeometry g = canvas();
    EXPECT_TRUE(g.nearHorizontalAxis({0, 176}));
    EXPECT_FALSE(g.nearHorizontalAxis({0, 177}));
    EXPECT_TRUE(g.nearVerticalAxis({137, 0}));
    g.dragAxes(99, 24);
    EXPECT_EQ(g.axisColumn, 3);
    EXPECT_EQ(g.axisRow, 6);
    g.dragAxes(-1000, 1000);
    EXPECT_EQ(g.axisColumn, 0);
    EXPECT_EQ(g.axisRow, 12);
}

} // namespace
} // namespace quendal

/*
 * Tests how a scene is built from drawing objects for one frame. Objects whose bounds miss the
 * view are dropped, and tiny ones become pixels listed per pen. Short lines inside the frame can
 * be replaced by pixel stamps, and the rest stay pixel lines and arcs. Each build takes the
 * geometry, the objects, the frame size and an optional stamp table, and replaces what the
 * previous build produced. With view() one unit is one pixel and y grows upwards, so each expected
 * pixel is an offset from the axis crossing.
 */
#include "motion/canvas_scene.h"
#include "motion/line_stamps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quendal {
namespace {

// One drawing unit per pixel; the axes cross at pixel (33, 100).
CanvasGeometry view() {
    // A 200 by 200 area whose 50 px columns and 25 px rows match scaleX 50 and scaleY 25, which
    // gives one unit per pixel. Axis row 4 puts the horizontal axis at y 100.
    CanvasGeometry g;
    g.area = {0, 0, 199, 199};
    g.scaleX = 50;
    g.scaleY = 25;
    g.axisColumn = 0;
    g.axisRow = 4;
    return g;
}

// Marks a stamp's pixels so that the scene's use of it shows: the start
// pixel and one pixel beside it.
LineStamps markedStamps() {
    LineStamps stamps;
    // Every offset within reach in both directions gets its two-pixel stamp.
    for (int dy = -LineStamps::kReach; dy <= LineStamps::kReach; ++dy)
        for (int dx = -LineStamps::kReach; dx <= LineStamps::kReach; ++dx)
            stamps.set(dx, dy, {{0, 0}, {dx, dy}});
    return stamps;
}

bool has(const std::vector<PixelPoint>& pixels, PixelPoint p) {
    return std::find(pixels.begin(), pixels.end(), p) != pixels.end();
}

// The arc centred 40 units left of the axis lands at x -7, yet its 50 px radius reaches into the
// view, so it is kept. The first and fourth lines are the two lines on pen 0. The sector is given
// in sixteenths of a degree.
TEST(CanvasScene, LeavesOutObjectsWhoseBoundsMissTheView) {
    const std::vector<CDrawObj> objects = {
        CDrawObj::line({0, 0}, {50, 0}),
        CDrawObj::line({-500, 0}, {-300, 0}),                 // left of the view
        CDrawObj::line({0, 200}, {10, 300}),                  // above it
        CDrawObj::line({-500, 10}, {500, 10}),                // crosses it
        CDrawObj::arc(CDrawObj::ArcCcw, {500, 0}, 20, 0, 90), // right of it
        CDrawObj::arc(CDrawObj::ArcCcw, {-40, 0}, 50, 0, 90), // reaches into it
    };
    CanvasScene scene;
    scene.build(view(), objects, 200, 200, nullptr);
    EXPECT_EQ(scene.visibleObjects(), 3u);
    EXPECT_EQ(scene.lines(0).size(), 2u);
    ASSERT_EQ(scene.arcs().size(), 1u);
    EXPECT_EQ(scene.arcs()[0].centre, (PixelPoint{-7, 100}));
    EXPECT_EQ(scene.arcs()[0].rx, 50);
    EXPECT_EQ(scene.arcs()[0].sector16, 90 * 16);
}

// The reversed line lights the same two pixels and adds nothing. Pen 2 lists (33, 100) again
// because duplicates are only dropped within one pen. The half-unit arc on pen 1 becomes its
// centre, (10, 10) from the crossing. All four objects still count as visible.
TEST(CanvasScene, TinyObjectsBecomeTheirPixelsEachListedOncePerPen) {
    const std::vector<CDrawObj> objects = {
        CDrawObj::line({0, 0}, {1, 1}, 0),
        CDrawObj::line({1, 1}, {0, 0}, 0),                        // the same two pixels again
        CDrawObj::line({0, 0}, {1, 0}, 2),                        // another pen may light them too
        CDrawObj::arc(CDrawObj::ArcCw, {10, 10}, 0.5, 0, -90, 1), // an arc of a pixel: its centre
    };
    CanvasScene scene;
    scene.build(view(), objects, 200, 200, nullptr);
    EXPECT_EQ(scene.pixels(0), (std::vector<PixelPoint>{{33, 100}, {34, 99}}));
    EXPECT_EQ(scene.pixels(1), (std::vector<PixelPoint>{{43, 90}}));
    EXPECT_EQ(scene.pixels(2), (std::vector<PixelPoint>{{33, 100}, {34, 100}}));
    EXPECT_TRUE(scene.lines(0).empty());
    EXPECT_TRUE(scene.arcs().empty());
    EXPECT_EQ(scene.visibleObjects(), 4u);
}

struct StampCase {
    const char* what;
    DrawPoint from, to;
    bool stamped;
};

class StampChoice : public testing::TestWithParam<StampCase> {};

// Short lines inside the frame are stamped; long ones and those that reach
// past the frame's edge (the painter clips them) stay lines.
TEST_P(StampChoice, StampsShortLinesInsideTheFrame) {
    const StampCase& c = GetParam();
    const LineStamps stamps = markedStamps();
    CanvasScene scene;
    scene.build(view(), {CDrawObj::line(c.from, c.to, 1)}, 200, 200, &stamps);
    const PixelPoint from = view().toPixel(c.from);
    const PixelPoint to = view().toPixel(c.to);
    if (c.stamped) {
        EXPECT_TRUE(scene.lines(1).empty());
        EXPECT_TRUE(has(scene.pixels(1), from));
        EXPECT_TRUE(has(scene.pixels(1), to));
    } else {
        EXPECT_EQ(scene.lines(1), (std::vector<PixelLine>{{from, to}}));
        EXPECT_TRUE(scene.pixels(1).empty());
    }
}

// The cases expect offsets up to 8 px to be stamped and 9 px not. (-36, 2) maps to x -3, past the
// left edge, and (2, -102) maps to y 202, past the bottom at 199.
INSTANTIATE_TEST_SUITE_P(
    Cases, StampChoice,
    testing::Values(StampCase{"short", {0, 0}, {5, -3}, true},
                    StampCase{"at reach", {0, 0}, {-8, 8}, true},
                    StampCase{"beyond reach", {0, 0}, {9, 2}, false},
                    StampCase{"long", {0, 0}, {120, 40}, false},
                    StampCase{"ends past the left edge", {-30, 0}, {-36, 2}, false},
                    StampCase{"ends past the bottom edge", {0, -98}, {2, -102}, false}),
    [](const auto& param) {
        // Test names may not contain spaces, so the case's description is turned into a name with
        // underscores.
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Without a stamp table even a 5 by 3 line stays a line. Only a repeat that directly follows the
// same line is dropped: the reversed line is kept, and so is the forward line after it.
TEST(CanvasScene, WithoutStampsShortLinesStayLinesAndAnImmediateRepeatIsDropped) {
    const std::vector<CDrawObj> objects = {
        CDrawObj::line({0, 0}, {5, 3}),
        CDrawObj::line({0, 0}, {5, 3}),
        CDrawObj::line({5, 3}, {0, 0}),
        CDrawObj::line({0, 0}, {5, 3}),
    };
    CanvasScene scene;
    scene.build(view(), objects, 200, 200, nullptr);
    const PixelLine forth{{33, 100}, {38, 97}};
    const PixelLine back{{38, 97}, {33, 100}};
    EXPECT_EQ(scene.lines(0), (std::vector<PixelLine>{forth, back, forth}));
}

// The second build lights the short line's pixels again instead of treating them as seen in the
// first build, and the long line from the first build is gone. A 0 by 0 frame then produces no
// pixels at all.
TEST(CanvasScene, ABuildForgetsTheLastOne) {
    CanvasScene scene;
    scene.build(view(), {CDrawObj::line({0, 0}, {1, 0}), CDrawObj::line({0, 0}, {90, 0})}, 200, 200,
                nullptr);
    scene.build(view(), {CDrawObj::line({0, 0}, {1, 0})}, 200, 200, nullptr);
    EXPECT_EQ(scene.pixels(0).size(), 2u); // lit again, not taken for seen before
    EXPECT_TRUE(scene.lines(0).empty());
    scene.build(view(), {CDrawObj::line({0, 0}, {1, 0})}, 0, 0, nullptr);
    EXPECT_TRUE(scene.pixels(0).empty()); // an empty frame lights nothing
}

// Only offsets that were set have stamps: the mirrored offset (-2, 1) has none, and a set beyond
// kReach is not kept.
TEST(LineStamps, KnowsOnlyTheOffsetsItWasGivenWithinReach) {
    LineStamps stamps;
    stamps.set(2, -1, {{0, 0}, {1, 0}, {2, -1}});
    stamps.set(LineStamps::kReach + 1, 0, {{0, 0}});
    ASSERT_NE(stamps.at(2, -1), nullptr);
    EXPECT_EQ(stamps.at(2, -1)->size(), 3u);
    EXPECT_EQ(stamps.at(-2, 1), nullptr);
    EXPECT_EQ(stamps.at(LineStamps::kReach + 1, 0), nullptr);
}

} // namespace
} // namespace quendal

#include "app/window_arrangement.h"

#include <gtest/gtest.h>

using namespace quendal;
using Window = WindowArrangement::Window;
using Placement = WindowArrangement::Placement;

namespace {

bool inside(const Placement& p, int width, int height) {
    return p.left >= 0 && p.top >= 0 && p.left + p.width <= width && p.top + p.height <= height;
}

// Three editors and the fixed-size direct mode window on a small area.
const std::vector<Window> kWindows = {
    {640, 480, true}, {640, 480, true}, {640, 480, true}, {588, 328, false}};

TEST(WindowArrangement, TileSharesTheAreaAndKeepsFixedSizes) {
    const auto placements = WindowArrangement::tile(kWindows, 1000, 600);
    ASSERT_EQ(placements.size(), 4u);
    EXPECT_EQ(placements[0].width, 500);
    EXPECT_EQ(placements[0].height, 300);
    EXPECT_EQ(placements[1].left, 500);
    EXPECT_EQ(placements[2].top, 300);
    // The fixed window keeps its size and is moved back into the area.
    EXPECT_EQ(placements[3].width, 588);
    EXPECT_EQ(placements[3].height, 328);
    for (const Placement& p : placements)
        EXPECT_TRUE(inside(p, 1000, 600)) << p.left << "," << p.top;
}

TEST(WindowArrangement, CascadeKeepsEveryWindowAtItsSizeInsideTheArea) {
    const auto placements = WindowArrangement::cascade(kWindows, 1000, 600, 30);
    ASSERT_EQ(placements.size(), 4u);
    EXPECT_EQ(placements[0].left, 0);
    EXPECT_EQ(placements[1].left, 30);
    EXPECT_EQ(placements[1].top, 30);
    // A cascaded window keeps the size it opens at.
    EXPECT_EQ(placements[1].width, 640);
    EXPECT_EQ(placements[1].height, 480);
    EXPECT_EQ(placements[3].width, 588);
    for (const Placement& p : placements)
        EXPECT_TRUE(inside(p, 1000, 600)) << p.left << "," << p.top;
}

// A fixed window takes its width in the row; the editor beside it gets the rest.
TEST(WindowArrangement, TiledEditorsMakeRoomForAFixedWindow) {
    const auto placements =
        WindowArrangement::tile({{588, 328, false}, {640, 480, true}}, 1100, 600);
    EXPECT_EQ(placements[0].left, 0);
    EXPECT_EQ(placements[1].left, 588);
    EXPECT_EQ(placements[1].width, 512);
    EXPECT_EQ(placements[1].height, 600);
}

TEST(WindowArrangement, WindowsLargerThanTheAreaAreCut) {
    const auto placements = WindowArrangement::cascade({{1600, 1200, true}}, 1000, 600, 30);
    EXPECT_EQ(placements[0].width, 1000);
    EXPECT_EQ(placements[0].height, 600);
    EXPECT_TRUE(WindowArrangement::tile({}, 100, 100).empty());
}

} // namespace

namespace {

TEST(WindowArrangement, CascadeStartsOverWhereTheNextWindowWouldLeaveTheArea) {
    const auto placements = WindowArrangement::cascade(
        {{600, 500, true}, {600, 500, true}, {600, 500, true}}, 800, 560, 40);
    EXPECT_EQ(placements[1].left, 40);
    EXPECT_EQ(placements[2].left, 0); // 80 + 500 would pass the bottom
    EXPECT_EQ(placements[2].height, 500);
}

} // namespace

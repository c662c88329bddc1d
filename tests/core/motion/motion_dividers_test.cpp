/*
 * Tests MotionDividers, which turns the typed divider fields and the axis factors into stored
 * strings and scales, and formats the zoom field. Also tests MotionInfoText, which builds the
 * coloured info lines for the object count and the selected object.
 */
#include "motion/motion_dividers.h"
#include "motion/motion_info_text.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

// Both values come from the X field. Stored X is 1000 / factorX, and stored Y is half the field
// divided by factorY: with factors 4 and 2 that gives 250 and 250. A zero or unparsable field
// falls back to scale 1.
TEST(MotionDividers, SetTakesBothScalesFromTheXField) {
    const auto d = MotionDividers::set("1000", 1.0, 1.0);
    EXPECT_EQ(d.storedX, "1000.0");
    EXPECT_EQ(d.storedY, "500.0");
    EXPECT_EQ(d.scaleX, 1000.0);
    EXPECT_EQ(d.scaleY, 500.0);
    const auto scaled = MotionDividers::set("1000", 4.0, 2.0);
    EXPECT_EQ(scaled.storedX, "250.0");
    EXPECT_EQ(scaled.storedY, "250.0");
    EXPECT_EQ(MotionDividers::set("0", 1.0, 1.0).scaleX, 1.0); // never a zero scale
    EXPECT_EQ(MotionDividers::set("abc", 0.0, 0.0).scaleY, 1.0);
}

// Each field shows stored × factor with two decimals: 500.5 × 4 = 2002.00 and 1000 × 1.5 =
// 1500.00. The scale keeps only the integer part, so 2.7 gives 2.
TEST(MotionDividers, OpeningShowsStoredTimesFactorAndTakesItsIntegerPart) {
    const auto d = MotionDividers::opened("500.5", "1000", 4.0, 1.5);
    EXPECT_EQ(d.fieldX, "2002.00");
    EXPECT_EQ(d.fieldY, "1500.00");
    EXPECT_EQ(d.scaleX, 2002.0);
    EXPECT_EQ(MotionDividers::opened("2.7", "1", 1.0, 1.0).scaleX, 2.0);
}

// Smaller values get more digits: 9.87654 shows three decimals and 99.5 shows two. 1234.5678 is
// shown with the format's single decimal.
TEST(MotionDividers, ZoomFieldDigitsDependOnSize) {
    EXPECT_EQ(MotionDividers::zoomField(9.87654, NumberFormat(0)), "9.877");
    EXPECT_EQ(MotionDividers::zoomField(99.5, NumberFormat(0)), "99.50");
    EXPECT_EQ(MotionDividers::zoomField(1234.5678, NumberFormat(1)), "1234.6");
}

// With nothing selected, only the count line appears. The arc has centre (0,0), radius 2, start
// angle 45 and sector -90, so its start is (2cos45, 2sin45) ≈ (1.4, 1.4). Its end is at 45 − 90 =
// −45, shown as 315, which is (1.4, −1.4).
TEST(MotionInfoText, ShowsCountAndTheSelectedObject) {
    const NumberFormat f(1);
    EXPECT_EQ(MotionInfoText::lines(3, nullptr, f).size(), 1u);
    const CDrawObj line = CDrawObj::line({1, 2}, {3, 4});
    const auto l = MotionInfoText::lines(3, &line, f);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].text, "Anzahl Objekte: 3");
    EXPECT_EQ(l[1].text, "Start: X=1.0, Y=2.0");
    EXPECT_EQ(l[1].colour, MotionInfoLine::Green);
    EXPECT_EQ(l[2].text, "Ende : X=3.0, Y=4.0                     ");
    EXPECT_EQ(l[2].colour, MotionInfoLine::Red);
    const CDrawObj arc = CDrawObj::arc(CDrawObj::ArcCw, {0, 0}, 2, 45, -90);
    const auto a = MotionInfoText::lines(1, &arc, f);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[1].text, "Start: X=1.4, Y=1.4, W=45.0");
    EXPECT_EQ(a[2].text, "Ende : X=1.4, Y=-1.4, W=315.0");
    EXPECT_EQ(a[3].text, "Mitte: X=0.0, Y=0.0, W=-90.0, R=2.0");
}

} // namespace
} // namespace quendal

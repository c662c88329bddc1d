#pragma once

#include "motion/draw_obj.h"

#include <array>
#include <optional>
#include <vector>

namespace quendal {

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0; // inclusive
    int bottom = 0;
    bool contains(PixelPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Which end of an object a grab square belongs to.
enum class GrabSquare { None, Start, End, Centre };

// The drawing canvas shared by the motion creator and the position display:
// grid cells of 50 × 25 pixels, one column spanning the X scale and one row
// the Y scale; the axes cross at grid column `axisColumn` and row `axisRow`.
// In the editor, coordinates are divided by the axis factors first; in track
// mode (position display) the integer path points are used as they are.
class CanvasGeometry {
public:
    static constexpr int kCellWidth = 50;
    static constexpr int kCellHeight = 25;
    static constexpr int kLeftMargin = 33;
    static constexpr int kGrabReach = 3;
    static constexpr int kAxisGrabReach = 6;

    PixelRect area{0, 0, 499, 299};
    double scaleX = 2000.0;
    double scaleY = 1000.0;
    double factorX = 1.0;
    double factorY = 1.0;
    int axisColumn = 0;
    int axisRow = 0;
    bool trackMode = false;

    int width() const { return area.right - area.left + 1; }
    int height() const { return area.bottom - area.top + 1; }
    int gridColumns() const;
    int gridRows() const;

    PixelPoint toPixel(DrawPoint p) const;
    DrawPoint toPoint(PixelPoint p) const;
    // Pixel column of the vertical axis and row of the horizontal axis.
    int axisPixelX() const { return area.left + kLeftMargin + kCellWidth * axisColumn; }
    int axisPixelY() const { return area.top + kCellHeight * axisRow; }

    // Track mode: a position (integer axis units) as the position display draws it.
    PixelPoint trackPixel(long x, long y) const;

    // True when the press falls on the object's hit region: the rectangle
    // spanned by a line's end points, or the polygon of six points along an
    // arc closed through its centre.
    bool hits(const CDrawObj& obj, PixelPoint press) const;
    // Indices of the objects under the press, in path order.
    std::vector<std::size_t> hitsAt(const std::vector<CDrawObj>& objects, PixelPoint press) const;
    // The six arc points of an arc's hit polygon, then its centre.
    std::array<PixelPoint, 7> arcPolygon(const CDrawObj& arc) const;

    PixelRect grabSquare(DrawPoint p) const;
    GrabSquare grabSquareAt(const CDrawObj& obj, PixelPoint press) const;

    // A press this close to an axis line drags that axis.
    bool nearHorizontalAxis(PixelPoint press) const;
    bool nearVerticalAxis(PixelPoint press) const;
    // Moves the axes by whole grid cells of travel, kept within the grid.
    void dragAxes(int travelX, int travelY);

    // The object to select after a press: with no hit none, with one hit that
    // one, with several the hit after the current selection (round robin).
    static std::optional<std::size_t> nextSelection(const std::vector<std::size_t>& hits,
                                                    std::optional<std::size_t> current);

    friend bool operator==(const CanvasGeometry&, const CanvasGeometry&) = default;

private:
    double factor(double f) const { return f == 0.0 ? 1.0 : f; }
    double unitsPerPixelX() const { return scaleX / kCellWidth; }
    double unitsPerPixelY() const { return scaleY / kCellHeight; }
};

} // namespace quendal

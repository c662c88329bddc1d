/*
 * Converts drawing points to pixels relative to the axis cross and back, using the canvas's units
 * per pixel and axis factors. On top of that it hit-tests presses: lines by their bounding box,
 * arcs by a seven-point polygon, grab squares around end, start and centre points, and the two
 * axes. Presses that hit several objects are cycled through by nextSelection. dragAxes moves the
 * axis cross by whole grid cells.
 */
#include "motion/canvas_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quendal {

namespace {

// Pixel offsets are kept far inside int so that painting code may add to them.
int pixelOffset(double value) {
    // NaN maps to 0, and infinities are clamped to the limit before the cast.
    constexpr double kLimit = 1e8;
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), -kLimit, kLimit));
}

bool insidePolygon(const std::array<PixelPoint, 7>& polygon, PixelPoint p) {
    bool inside = false;
    // Even-odd ray casting counts the edges crossed by a ray running right from p. An edge with
    // both ends on the same side of p.y is skipped, which also keeps a horizontal edge from
    // dividing by zero.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PixelPoint a = polygon[i];
        const PixelPoint b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            const double crossX =
                a.x + static_cast<double>(p.y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
            if (p.x < crossX) {
                inside = !inside;
            }
        }
    }
    return inside;
}

} // namespace

int CanvasGeometry::gridColumns() const {
    // At least one column, so a canvas narrower than a cell still has a grid.
    return std::max(1, width() / kCellWidth);
}

int CanvasGeometry::gridRows() const {
    return std::max(1, height() / kCellHeight);
}

PixelPoint CanvasGeometry::toPixel(DrawPoint p) const {
    // Pixel y grows downward, so the drawing y offset is subtracted from the axis row.
    return {axisPixelX() + pixelOffset(p.x / factor(factorX) / unitsPerPixelX()),
            axisPixelY() - pixelOffset(p.y / factor(factorY) / unitsPerPixelY())};
}

DrawPoint CanvasGeometry::toPoint(PixelPoint p) const {
    return {(p.x - axisPixelX()) * unitsPerPixelX() * factor(factorX),
            (axisPixelY() - p.y) * unitsPerPixelY() * factor(factorY)};
}

PixelPoint CanvasGeometry::trackPixel(long x, long y) const {
    // Divisors below 1 are raised to 1. The integer division truncates before the pixel
    // conversion, giving one grid cell per unitX whole units: x equal to unitX lands exactly one
    // cell right of the axis.
    const long unitX = std::max(1L, static_cast<long>(scaleX));
    const long unitY = std::max(1L, static_cast<long>(scaleY));
    return {axisPixelX() + pixelOffset(static_cast<double>(x * kCellWidth / unitX)),
            axisPixelY() - pixelOffset(static_cast<double>(y * kCellHeight / unitY))};
}

std::array<PixelPoint, 7> CanvasGeometry::arcPolygon(const CDrawObj& arc) const {
    std::array<PixelPoint, 7> polygon;
    // Six points run along the arc from startAngle across the sector in five equal steps, and the
    // centre closes the slice.
    for (int k = 0; k < 6; ++k) {
        const double angle = arc.startAngle + k * (static_cast<double>(arc.sector) / 5.0);
        polygon[k] = toPixel(pointOnCircle(arc.centre, arc.radius, angle));
    }
    polygon[6] = toPixel(arc.centre);
    return polygon;
}

bool CanvasGeometry::hits(const CDrawObj& obj, PixelPoint press) const {
    if (obj.isArc()) {
        return insidePolygon(arcPolygon(obj), press);
    }
    if (!obj.isLine()) {
        return false;
    }
    const PixelPoint a = toPixel(obj.start);
    const PixelPoint b = toPixel(obj.end);
    PixelRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // A vertical or horizontal line has a box of zero width or height, so it is widened by 2
    // pixels on each side and a press need not land exactly on it.
    if (a.x == b.x) {
        rect.left -= 2;
        rect.right += 2;
    }
    if (a.y == b.y) {
        rect.top -= 2;
        rect.bottom += 2;
    }
    return rect.contains(press);
}

std::vector<std::size_t> CanvasGeometry::hitsAt(const std::vector<CDrawObj>& objects,
                                                PixelPoint press) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (hits(objects[i], press)) {
            found.push_back(i);
        }
    }
    return found;
}

PixelRect CanvasGeometry::grabSquare(DrawPoint p) const {
    const PixelPoint c = toPixel(p);
    return {c.x - kGrabReach, c.y - kGrabReach, c.x + kGrabReach, c.y + kGrabReach};
}

GrabSquare CanvasGeometry::grabSquareAt(const CDrawObj& obj, PixelPoint press) const {
    // The end is checked first, so where the squares overlap, as on a short line, the end wins.
    // The centre square is tested only for arcs.
    if (grabSquare(obj.end).contains(press)) {
        return GrabSquare::End;
    }
    if (grabSquare(obj.start).contains(press)) {
        return GrabSquare::Start;
    }
    if (obj.isArc() && grabSquare(obj.centre).contains(press)) {
        return GrabSquare::Centre;
    }
    return GrabSquare::None;
}

bool CanvasGeometry::nearHorizontalAxis(PixelPoint press) const {
    return std::abs(press.y - axisPixelY()) <= kAxisGrabReach;
}

bool CanvasGeometry::nearVerticalAxis(PixelPoint press) const {
    return std::abs(press.x - axisPixelX()) <= kAxisGrabReach;
}

void CanvasGeometry::dragAxes(int travelX, int travelY) {
    // Integer division drops partial cells, truncating toward zero in both directions, so a drag
    // shorter than a cell does not move the axis. The cross stays within 0 … the column or row
    // count.
    axisColumn = std::clamp(axisColumn + travelX / kCellWidth, 0, gridColumns());
    axisRow = std::clamp(axisRow + travelY / kCellHeight, 0, gridRows());
}

std::optional<std::size_t> CanvasGeometry::nextSelection(const std::vector<std::size_t>& hits,
                                                         std::optional<std::size_t> current) {
    if (hits.empty()) {
        return std::nullopt;
    }
    // Repeated presses at one spot cycle through the hits: the next hit after the current
    // selection, wrapping to the first after the last one or when the current selection was not
    // hit.
    if (current) {
        const auto at = std::find(hits.begin(), hits.end(), *current);
        if (at != hits.end() && at + 1 != hits.end()) {
            return *(at + 1);
        }
    }
    return hits.front();
}

} // namespace quendal

/*
 * Builds a per-view paint list from path objects. build resets every list and the per-pixel bit
 * mask, drops objects whose bounding box misses the view, then sends lines through addLine and
 * arcs through pixelArc. addLine and addPixel share m_lit, so each pen's pixel is recorded once
 * per build, and inside() keeps every mask write within the frame that build set.
 */
#include "motion/canvas_scene.h"

#include "motion/line_stamps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quendal {

namespace {

// The view in drawing units.
struct ViewBounds {
    double minX, maxX, minY, maxY;

    bool misses(double left, double right, double bottom, double top) const {
        // The arguments are an object's bounding box; only a box lying wholly beyond one side of
        // the view misses, so touching or overlapping boxes count as visible.
        return right < minX || left > maxX || top < minY || bottom > maxY;
    }
};

// Pixels are truncated towards the axes, so an object up to a pixel beyond
// the frame's first row or column still lights it: the bounds reach a pixel
// further on every side.
ViewBounds viewBounds(const CanvasGeometry& g, int width, int height) {
    const DrawPoint a = g.toPoint({-1, -1});
    const DrawPoint b = g.toPoint({width + 1, height + 1});
    // Taking min and max keeps the bounds ordered whichever way toPoint maps each axis.
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

bool missesView(const CDrawObj& obj, const ViewBounds& view) {
    if (obj.isLine())
        return view.misses(std::min(obj.start.x, obj.end.x), std::max(obj.start.x, obj.end.x),
                           std::min(obj.start.y, obj.end.y), std::max(obj.start.y, obj.end.y));
    // Arcs are tested by the square around their full circle, so an arc whose drawn part lies
    // outside can still be kept.
    return view.misses(obj.centre.x - obj.radius, obj.centre.x + obj.radius,
                       obj.centre.y - obj.radius, obj.centre.y + obj.radius);
}

} // namespace

void CanvasScene::build(const CanvasGeometry& geometry, const std::vector<CDrawObj>& objects,
                        int width, int height, const LineStamps* stamps) {
    // Negative sizes become 0, so inside() then rejects every pixel; the view bounds below still
    // use the raw width and height.
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_visible = 0;
    m_arcs.clear();
    for (int pen = 0; pen < kPens; ++pen) {
        m_lines[pen].clear();
        m_pixels[pen].clear();
    }
    // assign zeroes the mask and keeps its memory; the size_t product avoids int overflow for
    // large frames.
    m_lit.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    const ViewBounds view = viewBounds(geometry, width, height);
    for (const CDrawObj& obj : objects) {
        // Kinds other than line and arc are passed over and are not counted as visible.
        if ((!obj.isLine() && !obj.isArc()) || missesView(obj, view))
            continue;
        ++m_visible;
        // Pens out of range are clamped, e.g. pen 5 draws with pen 2, so the per-pen arrays and
        // the mask bit stay in range.
        const int pen = std::clamp(obj.pen, 0, kPens - 1);
        if (obj.isLine())
            addLine(geometry.toPixel(obj.start), geometry.toPixel(obj.end), pen, stamps);
        else if (const PixelArc arc = pixelArc(geometry, obj, pen); isPixel(arc))
            addPixel(arc.centre, pen);
        else
            m_arcs.push_back(arc);
    }
}

void CanvasScene::addLine(PixelPoint from, PixelPoint to, int pen, const LineStamps* stamps) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // For example, from (10,10) to (11,9) gives dx 1 and dy -1, so only the two end pixels are
    // added.
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
        addPixel(from, pen); // a line of one or two pixels is its end points
        addPixel(to, pen);
        return;
    }
    // Inside the frame a short line is its stamp; at the edge the painter clips it.
    const std::vector<PixelPoint>* stamp = stamps ? stamps->at(dx, dy) : nullptr;
    // A stamp is a list of offsets for this exact dx and dy; a null pointer means no stamp exists
    // for that size.
    if (stamp && inside(from) && inside(to)) {
        for (const PixelPoint offset : *stamp)
            addPixel({from.x + offset.x, from.y + offset.y}, pen);
        return;
    }
    std::vector<PixelLine>& lines = m_lines[pen];
    const PixelLine line{from, to};
    // Only an identical line directly before is dropped; the same line appearing later is stored
    // again.
    if (lines.empty() || !(lines.back() == line)) // a repeat adds no pixel
        lines.push_back(line);
}

PixelArc CanvasScene::pixelArc(const CanvasGeometry& geometry, const CDrawObj& arc, int pen) {
    const PixelPoint c = geometry.toPixel(arc.centre);
    // The pixel half axes come from mapping centre plus radius: centre pixel (100,50) and corner
    // (120,30) give rx 20 and ry 20. Angles are scaled by 16 and rounded, so 90.3° becomes 1445.
    const PixelPoint corner =
        geometry.toPixel({arc.centre.x + arc.radius, arc.centre.y + arc.radius});
    return {c,
            corner.x - c.x,
            c.y - corner.y,
            static_cast<int>(std::lround(arc.startAngle * 16.0)),
            static_cast<int>(std::lround(arc.sector * 16.0)),
            pen};
}

void CanvasScene::addPixel(PixelPoint p, int pen) {
    if (!inside(p))
        return;
    // The mask is row-major: the pixel (x, y) sits at y × width + x.
    std::uint8_t& lit = m_lit[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(m_width) +
                              static_cast<std::size_t>(p.x)];
    // After clamping, the pen is 0 to 2, so the bit is 1, 2 or 4.
    const auto bit = static_cast<std::uint8_t>(1u << pen);
    if (lit & bit)
        return;
    lit |= bit;
    m_pixels[pen].push_back(p);
}

} // namespace quendal

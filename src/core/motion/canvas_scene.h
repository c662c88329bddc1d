#pragma once

#include "motion/canvas_geometry.h"

#include <cstdint>
#include <vector>

namespace quendal {

class LineStamps;

struct PixelLine {
    PixelPoint from;
    PixelPoint to;
    friend bool operator==(const PixelLine&, const PixelLine&) = default;
};

// An arc as the painter takes it: the ellipse around `centre` with half
// axes rx, ry, angles in sixteenths of a degree.
struct PixelArc {
    PixelPoint centre;
    int rx = 0;
    int ry = 0;
    int startAngle16 = 0;
    int sector16 = 0;
    int pen = 0;
};

// What the canvas paints of a drawing in one view, sorted so that it takes
// few painter calls: the arcs first, in path order, then per pen its lines
// and its single pixels. Objects whose bounds miss the view are left out;
// an object no larger than a pixel or two becomes its end pixels; a short
// line inside the frame becomes the pixels of its stamp. Each pixel of a
// pen is listed once. The lists keep their memory between builds.
class CanvasScene {
public:
    static constexpr int kPens = 3;

    // The frame is width × height pixels from (0, 0); `stamps` may be null.
    void build(const CanvasGeometry& geometry, const std::vector<CDrawObj>& objects, int width,
               int height, const LineStamps* stamps);

    const std::vector<PixelArc>& arcs() const { return m_arcs; }
    const std::vector<PixelLine>& lines(int pen) const { return m_lines[pen]; }
    const std::vector<PixelPoint>& pixels(int pen) const { return m_pixels[pen]; }
    // Objects that met the view.
    std::size_t visibleObjects() const { return m_visible; }

    // An arc as the painter takes it; half axes of 1 or less make it a pixel.
    static PixelArc pixelArc(const CanvasGeometry& geometry, const CDrawObj& arc, int pen);
    static bool isPixel(const PixelArc& arc) { return arc.rx <= 1 && arc.ry <= 1; }

private:
    void addLine(PixelPoint from, PixelPoint to, int pen, const LineStamps* stamps);
    void addPixel(PixelPoint p, int pen);
    bool inside(PixelPoint p) const {
        return p.x >= 0 && p.y >= 0 && p.x < m_width && p.y < m_height;
    }

    int m_width = 0;
    int m_height = 0;
    std::size_t m_visible = 0;
    std::vector<PixelArc> m_arcs;
    std::vector<PixelLine> m_lines[kPens];
    std::vector<PixelPoint> m_pixels[kPens];
    // One bit per pen for every pixel of the frame.
    std::vector<std::uint8_t> m_lit;
};

} // namespace quendal

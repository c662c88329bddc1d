#pragma once

#include "motion/canvas_geometry.h"

#include <vector>

namespace quendal {

// The pixels a painter lights for a short line, by the line's offset
// (dx, dy) from its start point, |dx| and |dy| at most kReach. The canvas
// fills the table once from its own painter and then sets these pixels
// itself instead of handing every short line to the painter one by one.
class LineStamps {
public:
    static constexpr int kReach = 8;

    LineStamps();

    // The pixels of the line from (0, 0) to (dx, dy), relative to its start.
    void set(int dx, int dy, std::vector<PixelPoint> pixels);
    // Null when the offset is beyond reach or was never set.
    const std::vector<PixelPoint>* at(int dx, int dy) const;

private:
    static constexpr int kSide = 2 * kReach + 1;

    std::vector<std::vector<PixelPoint>> m_pixels;
    std::vector<bool> m_set;
};

} // namespace quendal

#pragma once

#include "motion/draw_obj.h"
#include "motion/number_format.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {

// The information field under the drawing: the object count and, for the
// selected object, its points (start in green, end in red).
struct MotionInfoLine {
    enum Colour { Plain, Green, Red };
    std::string text;
    Colour colour = Plain;
};

class MotionInfoText {
public:
    static std::vector<MotionInfoLine> lines(std::size_t objectCount, const CDrawObj* selected,
                                             const NumberFormat& format);
};

} // namespace quendal

#pragma once

#include "motion/draw_obj.h"

#include <cstddef>
#include <vector>

namespace quendal::bench {

// A connected path of `count` objects: three lines, then a quarter circle, over and over.
inline std::vector<CDrawObj> connectedPath(std::size_t count) {
    std::vector<CDrawObj> objects;
    objects.reserve(count);
    DrawPoint at;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 4 == 3) {
            CDrawObj arc = CDrawObj::arc(CDrawObj::ArcCcw, at + DrawPoint{0, 5}, 5, 270, 90);
            objects.push_back(arc);
            at = arc.end;
        } else {
            const DrawPoint next = at + DrawPoint{static_cast<double>(i % 7), 1.5};
            objects.push_back(CDrawObj::line(at, next));
            at = next;
        }
    }
    return objects;
}

} // namespace quendal::bench

#include "motion/imported_path.h"

#include <algorithm>
#include <cmath>

namespace quendal {

namespace {
// Below this the points are one: file coordinates are written with limited
// digits, and an arc's end computed from its angles differs in the last bits.
bool samePoint(DrawPoint a, DrawPoint b) {
    const double tolerance = 1e-9 * std::max({1.0, std::fabs(a.x), std::fabs(a.y)});
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
} // namespace

void ImportedPath::append(const CDrawObj& obj, int joinPen, bool alwaysJoin) {
    if (alwaysJoin || !samePoint(end(), obj.start)) {
        lineTo(obj.start, joinPen);
    }
    m_objects.push_back(obj);
}

} // namespace quendal

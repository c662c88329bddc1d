/*
 * Constructs path objects and keeps an arc's end points consistent with its centre, radius and
 * angles, using pointOnCircle with the shared degree constant; normalizedAngle folds any angle
 * into a single turn.
 */
#include "motion/draw_obj.h"

#include <cmath>

namespace quendal {

CDrawObj CDrawObj::line(DrawPoint from, DrawPoint to, int pen) {
    CDrawObj obj;
    obj.kind = Line;
    obj.pen = pen;
    obj.start = from;
    obj.end = to;
    return obj;
}

CDrawObj CDrawObj::arc(int kind, DrawPoint centre, double radius, double startAngle, double sector,
                       int pen) {
    CDrawObj obj;
    obj.kind = kind;
    obj.pen = pen;
    obj.centre = centre;
    obj.radius = radius;
    // Angles are stored as float, but the end points below use the double arguments, so they can
    // differ slightly from a later placeArcEnds.
    obj.startAngle = static_cast<float>(startAngle);
    obj.sector = static_cast<float>(sector);
    obj.start = pointOnCircle(centre, radius, startAngle);
    obj.end = pointOnCircle(centre, radius, startAngle + sector);
    return obj;
}

void CDrawObj::placeArcEnds() {
    start = pointOnCircle(centre, radius, startAngle);
    end = pointOnCircle(centre, radius, static_cast<double>(startAngle) + sector);
}

void CDrawObj::translate(DrawPoint delta) {
    start = start + delta;
    end = end + delta;
    // Only an arc's centre is moved; a line's centre stays as it was.
    if (isArc()) {
        centre = centre + delta;
    }
}

DrawPoint pointOnCircle(DrawPoint centre, double radius, double degrees) {
    const double a = degrees / kDegreesPerRadian;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

double normalizedAngle(double degrees) {
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -30 gives -30 here and becomes 330.
    if (a < 0.0) {
        a += 360.0;
    }
    // A hair below a full turn (rounding of a tiny negative angle) is 0.
    return a >= 360.0 - 1e-6 ? 0.0 : a;
}

} // namespace quendal

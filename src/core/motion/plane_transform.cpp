/*
 * Implements PlaneTransform. It has tests with a relative tolerance, a mapping of directions
 * through the linear part, composition, and three basic maps built from the identity defaults.
 */
#include "motion/plane_transform.h"

#include "motion/draw_obj.h"

#include <algorithm>
#include <cmath>

namespace quendal {

namespace {
bool near(double x, double y) {
    // The tolerance grows with the size of the values, with a floor of 1e-12 near zero.
    return std::fabs(x - y) <= 1e-12 * std::max(1.0, std::fabs(x) + std::fabs(y));
}
} // namespace

bool PlaneTransform::isIdentity() const {
    // An exact comparison, unlike isSimilarity; a rotation by 360 degrees can fail it through
    // rounding.
    return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && t == DrawPoint{};
}

bool PlaneTransform::isSimilarity() const {
    // Columns of equal length and at right angles.
    return near(a * a + c * c, b * b + d * d) && near(a * b + c * d, 0.0);
}

double PlaneTransform::mapAngle(double degrees) const {
    // Maps a unit vector with the linear part only, so the translation has no effect. Example:
    // scaling(-1, 1) maps 30 to 150.
    const DrawPoint v = linear(pointOnCircle({}, 1.0, degrees));
    return normalizedAngle(std::atan2(v.y, v.x) * kDegreesPerRadian);
}

PlaneTransform PlaneTransform::then(const PlaneTransform& o) const {
    PlaneTransform r;
    // The matrix product M·Mo. The offset is this map applied to o's offset, so a point goes
    // through o first.
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.t = apply(o.t);
    return r;
}

PlaneTransform PlaneTransform::translation(DrawPoint offset) {
    PlaneTransform r;
    r.t = offset;
    return r;
}

// A counter-clockwise turn: rotation(90) maps (1,0) to about (0,1).
PlaneTransform PlaneTransform::rotation(double degrees) {
    const double rad = degrees / kDegreesPerRadian;
    PlaneTransform r;
    r.a = std::cos(rad);
    r.b = -std::sin(rad);
    r.c = std::sin(rad);
    r.d = std::cos(rad);
    return r;
}

// Scales about the origin with no offset.
PlaneTransform PlaneTransform::scaling(double sx, double sy) {
    PlaneTransform r;
    r.a = sx;
    r.d = sy;
    return r;
}

} // namespace quendal

#pragma once

#include "motion/draw_point.h"

namespace quendal {

// An affine map of the drawing plane: p' = M·p + t with M = [a b; c d].
struct PlaneTransform {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    DrawPoint t;

    DrawPoint apply(DrawPoint p) const {
        return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y};
    }
    DrawPoint linear(DrawPoint v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    double determinant() const { return a * d - b * c; }
    bool isIdentity() const;
    // True when the map keeps circles circles (rotation, uniform scale, mirror).
    bool isSimilarity() const;
    // Angle (degrees, 0 ≤ a < 360) that the direction `degrees` maps to.
    double mapAngle(double degrees) const;

    // this ∘ other: apply `other` first.
    PlaneTransform then(const PlaneTransform& other) const;

    static PlaneTransform translation(DrawPoint offset);
    static PlaneTransform rotation(double degrees);
    static PlaneTransform scaling(double sx, double sy);
};

} // namespace quendal

#pragma once

namespace quendal {

// A point of a drawing, in controller units.
struct DrawPoint {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const DrawPoint&, const DrawPoint&) = default;
    DrawPoint operator+(const DrawPoint& o) const { return {x + o.x, y + o.y}; }
    DrawPoint operator-(const DrawPoint& o) const { return {x - o.x, y - o.y}; }
};

} // namespace quendal

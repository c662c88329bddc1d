#pragma once

#include "motion/draw_point.h"

namespace quendal {

// One element of a motion path: a straight line or a circular arc.
// Angles are in degrees; the sector's sign gives the direction of travel
// (negative clockwise, positive counter-clockwise).
struct CDrawObj {
    enum Kind : int { Line = 1, ArcCw = 2, ArcCcw = 3 };
    enum Pen : int { Drawn = 0, Travel = 1, Connecting = 2 };

    int kind = Line;
    int pen = Drawn;
    DrawPoint start;
    DrawPoint end;
    DrawPoint centre;
    double radius = 0.0;
    float startAngle = 0.0f;
    float sector = 0.0f;

    bool isLine() const { return kind == Line; }
    bool isArc() const { return kind == ArcCw || kind == ArcCcw; }
    static bool knownKind(int kind) { return kind == Line || kind == ArcCw || kind == ArcCcw; }

    static CDrawObj line(DrawPoint from, DrawPoint to, int pen = Drawn);
    // An arc from its centre, radius, start angle and signed sector; the end
    // points follow from them.
    static CDrawObj arc(int kind, DrawPoint centre, double radius, double startAngle, double sector,
                        int pen = Drawn);
    // Recomputes start and end of an arc from centre, radius and angles.
    void placeArcEnds();
    // Moves the whole object by `delta`.
    void translate(DrawPoint delta);

    friend bool operator==(const CDrawObj&, const CDrawObj&) = default;
};

// Degrees per radian as the controller software has always used it.
inline constexpr double kDegreesPerRadian = 57.29577951;

DrawPoint pointOnCircle(DrawPoint centre, double radius, double degrees);
// The angle brought into 0 ≤ a < 360.
double normalizedAngle(double degrees);

} // namespace quendal

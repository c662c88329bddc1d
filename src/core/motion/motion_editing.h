#pragma once

#include "motion/canvas_geometry.h"
#include "motion/motion_doc.h"

#include <cstddef>

namespace quendal {

// The values of the object parameter dialog.
struct ObjectParameters {
    DrawPoint start;
    DrawPoint end;
    DrawPoint centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double sector = 0.0;

    static ObjectParameters of(const CDrawObj& obj);
};

// The editing operations of the motion creator. The generated program moves
// relatively from object to object, so the drawing is kept connected: an
// operation that moves the end of an object carries the rest of the path
// along, and one that moves a start point takes the previous end with it.
class MotionEditing {
public:
    // Appends a drawn line from the path end to `to`.
    static void drawLine(CMotionDoc& doc, DrawPoint to);
    // Appends a quarter arc at the path end, leaving a line or arc there
    // tangentially (along +X on an empty drawing).
    static void appendQuarterArc(CMotionDoc& doc, bool clockwise, double radius);
    // Inserts a line or arc (kind) of the given size at the start (before the
    // object) or end (after it) of object `index`.
    static void insert(CMotionDoc& doc, std::size_t index, GrabSquare where, int kind, double size);
    static void remove(CMotionDoc& doc, std::size_t index);
    // Drags a grab square of object `index` to `to`.
    static void moveGrabSquare(CMotionDoc& doc, std::size_t index, GrabSquare square, DrawPoint to);
    // Applies the parameter dialog's values (OK) to object `index`.
    static void applyParameters(CMotionDoc& doc, std::size_t index, ObjectParameters values);

    // Direction of travel (degrees) at the end of the path.
    static double directionAtEnd(const CMotionDoc& doc);

private:
    static void replaceKeepingJoins(CMotionDoc& doc, std::size_t index, const CDrawObj& changed);
};

} // namespace quendal

/*
 * Carries out the editing operations on a CMotionDoc's object vector. Each operation ignores an
 * index out of range, builds or changes a CDrawObj, and keeps the chain joined by shifting later
 * objects (translateFrom) or adjusting the earlier ones (replaceKeepingJoins); then it marks the
 * document modified. Angles are in degrees, and an arc's sector is signed, negative for clockwise.
 * moveGrabSquare and applyParameters edit a copy and hand it to replaceKeepingJoins, which needs
 * the old object still in place.
 */
#include "motion/motion_editing.h"

#include <cmath>

namespace quendal {

namespace {

// For an arc, the direction of travel is the tangent: its angle at start or end plus 90 when the
// sector is positive, minus 90 when it is negative. Example: start angle 0, sector 90, at the end
// gives 180. For a line, atEnd makes no difference.
double directionOf(const CDrawObj& obj, bool atEnd) {
    if (obj.isArc()) {
        const double at = obj.startAngle + (atEnd ? obj.sector : 0.0f);
        return at + (obj.sector < 0 ? -90.0 : 90.0);
    }
    const DrawPoint d = obj.end - obj.start;
    return std::atan2(d.y, d.x) * kDegreesPerRadian;
}

// An arc leaving `from` in `direction`: its centre lies to the left of the
// direction for counter-clockwise arcs, to the right for clockwise ones.
CDrawObj arcLeaving(DrawPoint from, double direction, int kind, double radius, double sector) {
    // The start angle is the direction turned by 90 degrees toward the side away from the centre;
    // the centre is then placed so that `from` lies on the circle at that angle.
    const double startAngle = normalizedAngle(direction + (kind == CDrawObj::ArcCw ? 90.0 : -90.0));
    const DrawPoint centre = from - (pointOnCircle({}, radius, startAngle));
    CDrawObj arc = CDrawObj::arc(kind, centre, radius, startAngle, sector);
    // The start is set to `from` directly, so the new arc joins the path exactly at that point.
    arc.start = from;
    return arc;
}

// The magnitude comes from the value and the sign from the kind: -45 for a counter-clockwise arc
// becomes 45.
double signedSector(int kind, double sector) {
    sector = std::fabs(sector);
    return kind == CDrawObj::ArcCw ? -sector : sector;
}

void translateFrom(CMotionDoc& doc, std::size_t first, DrawPoint delta) {
    // Skips the loop when nothing moves.
    if (delta == DrawPoint{}) {
        return;
    }
    auto& objects = doc.objects();
    for (std::size_t i = first; i < objects.size(); ++i) {
        objects[i].translate(delta);
    }
}

// Sweep from `from` to `to` degrees in the direction of `sector`'s sign,
// never zero (a full turn instead).
double sweepBetween(double from, double to, double sector) {
    // Example: from 350 to 10 gives 20 for a positive sector and 20 - 360 = -340 for a negative
    // one; equal angles give a full turn, +360 or -360.
    double sweep = normalizedAngle(to - from);
    if (sector < 0) {
        sweep = sweep == 0.0 ? -360.0 : sweep - 360.0;
    } else if (sweep == 0.0) {
        sweep = 360.0;
    }
    return sweep;
}

} // namespace

ObjectParameters ObjectParameters::of(const CDrawObj& obj) {
    return {obj.start, obj.end, obj.centre, obj.radius, obj.startAngle, obj.sector};
}

double MotionEditing::directionAtEnd(const CMotionDoc& doc) {
    // An empty drawing gives 0, so the first arc leaves along +X.
    return doc.objects().empty() ? 0.0 : directionOf(doc.objects().back(), true);
}

void MotionEditing::drawLine(CMotionDoc& doc, DrawPoint to) {
    // The line starts at pathEnd, so it joins the existing path.
    doc.objects().push_back(CDrawObj::line(doc.pathEnd(), to));
    doc.setModified(true);
}

void MotionEditing::appendQuarterArc(CMotionDoc& doc, bool clockwise, double radius) {
    const int kind = clockwise ? CDrawObj::ArcCw : CDrawObj::ArcCcw;
    doc.objects().push_back(
        arcLeaving(doc.pathEnd(), directionAtEnd(doc), kind, radius, clockwise ? -90.0 : 90.0));
    doc.setModified(true);
}

void MotionEditing::insert(CMotionDoc& doc, std::size_t index, GrabSquare where, int kind,
                           double size) {
    auto& objects = doc.objects();
    // An index out of range is ignored, so insert on an empty drawing does nothing.
    if (index >= objects.size()) {
        return;
    }
    const bool before = where == GrabSquare::Start;
    const CDrawObj& anchor = objects[index];
    const DrawPoint at = before ? anchor.start : anchor.end;
    // Inserting before runs the new object along the anchor's start direction from its start
    // point; inserting after continues from its end. Example: before a line starting at (0,0)
    // heading 0, a line of size 10 runs to (10,0).
    const double direction = directionOf(anchor, !before);
    CDrawObj added;
    if (kind == CDrawObj::Line) {
        added = CDrawObj::line(at, at + pointOnCircle({}, size, direction));
    } else {
        added = arcLeaving(at, direction, kind, size, kind == CDrawObj::ArcCw ? -90.0 : 90.0);
    }
    const std::size_t position = before ? index : index + 1;
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(position), added);
    // Everything after the new object, including the anchor when inserting before, is shifted by
    // its travel, (10,0) in that example.
    translateFrom(doc, position + 1, added.end - added.start);
    doc.setModified(true);
}

void MotionEditing::remove(CMotionDoc& doc, std::size_t index) {
    auto& objects = doc.objects();
    if (index >= objects.size()) {
        return;
    }
    // Shifting the rest by start minus end pulls the following object back onto the removed one's
    // start. Example: remove (0,0)->(5,0), and the next object moves from (5,0) to (0,0).
    const DrawPoint travel = objects[index].start - objects[index].end;
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(index));
    translateFrom(doc, index, travel);
    doc.setModified(true);
}

void MotionEditing::moveGrabSquare(CMotionDoc& doc, std::size_t index, GrabSquare square,
                                   DrawPoint to) {
    if (index >= doc.objects().size() || square == GrabSquare::None) {
        return;
    }
    CDrawObj changed = doc.objects()[index];
    if (square == GrabSquare::Centre) {
        changed.translate(to - changed.centre);
    } else if (changed.isLine()) {
        (square == GrabSquare::Start ? changed.start : changed.end) = to;
    } else {
        const DrawPoint d = to - changed.centre;
        // The new angle comes from where the square is dropped. The radius is not changed, and the
        // sweep keeps the sign of the old sector.
        const double angle = normalizedAngle(std::atan2(d.y, d.x) * kDegreesPerRadian);
        const double endAngle = changed.startAngle + static_cast<double>(changed.sector);
        if (square == GrabSquare::Start) {
            // Dragging the start keeps the old end angle, so the sweep is measured from the new
            // angle to that end.
            changed.sector = static_cast<float>(sweepBetween(angle, endAngle, changed.sector));
            changed.startAngle = static_cast<float>(angle);
        } else {
            changed.sector =
                static_cast<float>(sweepBetween(changed.startAngle, angle, changed.sector));
        }
        changed.placeArcEnds();
    }
    replaceKeepingJoins(doc, index, changed);
    doc.setModified(true);
}

void MotionEditing::applyParameters(CMotionDoc& doc, std::size_t index, ObjectParameters values) {
    if (index >= doc.objects().size()) {
        return;
    }
    CDrawObj changed = doc.objects()[index];
    if (changed.isLine()) {
        changed.start = values.start;
        changed.end = values.end;
    } else if (changed.isArc()) {
        // The arc is rebuilt from the dialog values: the start angle is taken as its magnitude,
        // the sector's sign comes from the kind, and the pen is kept.
        changed =
            CDrawObj::arc(changed.kind, values.centre, values.radius, std::fabs(values.startAngle),
                          signedSector(changed.kind, values.sector), changed.pen);
    }
    replaceKeepingJoins(doc, index, changed);
    doc.setModified(true);
}

void MotionEditing::replaceKeepingJoins(CMotionDoc& doc, std::size_t index,
                                        const CDrawObj& changed) {
    auto& objects = doc.objects();
    // This must be taken before the object is overwritten; it is how far the following path has to
    // move.
    const DrawPoint endMoved = changed.end - objects[index].end;
    objects[index] = changed;
    translateFrom(doc, index + 1, endMoved);
    // The first object has no predecessor, so its start becomes the path start.
    if (index == 0) {
        doc.setPathStart(changed.start);
        return;
    }
    CDrawObj& previous = objects[index - 1];
    // A line before the changed object is stretched so that its end meets the new start.
    if (previous.isLine()) {
        previous.end = changed.start;
    } else {
        // An arc keeps its shape: the path before it moves with it.
        const DrawPoint shift = changed.start - previous.end;
        // Every earlier object is shifted, including object 0, so the path start is taken again
        // from the front.
        for (std::size_t i = 0; i < index; ++i) {
            objects[i].translate(shift);
        }
        doc.setPathStart(objects.front().start);
    }
}

} // namespace quendal

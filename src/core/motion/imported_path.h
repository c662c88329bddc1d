#pragma once

#include "motion/draw_obj.h"

#include <vector>

namespace quendal {

// Collects imported objects into one connected path: an element that does
// not start where the path ends gets a travel line before it, since the
// generated program moves relatively from one element to the next.
class ImportedPath {
public:
    ImportedPath(std::vector<CDrawObj>& objects, DrawPoint start)
        : m_objects(objects), m_start(start) {}

    DrawPoint end() const { return m_objects.empty() ? m_start : m_objects.back().end; }
    // Appends `obj`, first joining the path end to its start with a line of
    // pen `joinPen` where they differ (always when `alwaysJoin`).
    void append(const CDrawObj& obj, int joinPen, bool alwaysJoin = false);
    // Appends a line from the path end to `to`.
    void lineTo(DrawPoint to, int pen) { m_objects.push_back(CDrawObj::line(end(), to, pen)); }

private:
    std::vector<CDrawObj>& m_objects;
    DrawPoint m_start;
};

} // namespace quendal

/*
 * Builds the lines of the information field, in German. The object count always comes first. A
 * selected arc adds three lines (start and end with their angles, then centre with sector and
 * radius) and a selected line adds two; start is green and end is red.
 */
#include "motion/motion_info_text.h"

#include <algorithm>

namespace quendal {

namespace {

std::string angle(double degrees, const NumberFormat& f) {
    // A negative angle is shown with 360 added: -90 shows as 270. Only one turn is added, so -400
    // shows as -40.
    return f.format(degrees < 0 ? degrees + 360.0 : degrees);
}

std::string xy(DrawPoint p, const NumberFormat& f) {
    return "X=" + f.format(p.x) + ", Y=" + f.format(p.y);
}

} // namespace

std::vector<MotionInfoLine> MotionInfoText::lines(std::size_t objectCount, const CDrawObj* selected,
                                                  const NumberFormat& f) {
    std::vector<MotionInfoLine> lines{{"Anzahl Objekte: " + std::to_string(objectCount)}};
    if (selected == nullptr) {
        return lines;
    }
    if (selected->isArc()) {
        // Example: start 30 and sector -90 give -60, which is shown as 300.
        const double endAngle = static_cast<double>(selected->startAngle) + selected->sector;
        lines.push_back(
            {"Start: " + xy(selected->start, f) + ", W=" + angle(selected->startAngle, f),
             MotionInfoLine::Green});
        lines.push_back(
            {"Ende : " + xy(selected->end, f) + ", W=" + angle(endAngle, f), MotionInfoLine::Red});
        lines.push_back({"Mitte: " + xy(selected->centre, f) + ", W=" + f.format(selected->sector) +
                         ", R=" + f.format(selected->radius)});
        return lines;
    }
    lines.push_back({"Start: " + xy(selected->start, f), MotionInfoLine::Green});
    std::string end = "Ende : " + xy(selected->end, f);
    // Pads the end line with spaces to at least 40 characters; longer text is kept whole.
    end.resize(std::max<std::size_t>(end.size(), 40), ' ');
    lines.push_back({end, MotionInfoLine::Red});
    return lines;
}

} // namespace quendal

#pragma once

#include "link/controller_type.h"
#include "motion/draw_point.h"
#include "motion/number_format.h"

#include <string>
#include <string_view>

namespace quendal {

class ControllerLink;

// What the motion creator reads from the controller when it opens: axis
// count ("IAR"), the axis factors (parameter 3 of axes 1 and 2), the number
// format of generated programs, arc support ("IVIR") and the current
// position ("XP20R", "YP20R"), where the path starts.
struct MotionControllerInfo {
    static constexpr int kQueryTimeoutMs = 200;

    int axisCount = 2;
    double factorX = 1.0;
    double factorY = 1.0;
    NumberFormat numberFormat;
    bool arcSupport = false;
    DrawPoint position;

    // Every query is sent with a 200 ms time-out and no time-out message;
    // a query that fails leaves its value at the default above.
    static MotionControllerInfo read(ControllerLink& link, ControllerType type);
    // Reads only the position (0 for an axis whose query fails).
    static DrawPoint readPosition(ControllerLink& link);

    static bool arcSupportFrom(bool answered, std::string_view reply, ControllerType type);
    // A reply read as a decimal number; 0 when it is not one.
    static double number(std::string_view reply);
};

} // namespace quendal

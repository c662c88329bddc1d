#pragma once

#include <optional>

namespace quendal {

class ControllerLink;

// The frame of the power stage settings: how many axis pages the sheet
// gets ("S"), their tab titles, and "SA", which makes the controller keep
// the written values when the sheet ends with OK.
class PowerStageSheet {
public:
    // The first character of the "S" reply as a decimal number; nullopt when
    // the transaction failed (the sheet is then not shown) or the reply does
    // not start with a digit.
    static std::optional<int> axisCount(ControllerLink& link);
    // String id of the tab of axis m (1 …): "Axis X", "Axis Y", … "Axis 8".
    static int pageTitleId(int axis);
    // "SA"; false when it failed or the controller refused it.
    static bool keep(ControllerLink& link);
};

} // namespace quendal

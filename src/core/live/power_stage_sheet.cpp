/*
 * Static helpers for the power stage sheet that talk to the controller through the link passed in.
 * Each one tells the operator itself when the controller answers with anything but ACK.
 */
#include "live/power_stage_sheet.h"

#include "app/operator.h"
#include "app/power_string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"

namespace quendal {

std::optional<int> PowerStageSheet::axisCount(ControllerLink& link) {
    std::string reply;
    if (!link.SendCommand("S", reply, true))
        return std::nullopt;
    if (link.lastStatus != static_cast<unsigned char>(ctl::ACK)) {
        link.op().message(formatText(tr(sid::PowerValueRefused), {"S"}), MessageIcon::Error);
        return std::nullopt;
    }
    // Only the first character is used, so a reply of "12" gives 1. An empty reply, or one that
    // starts with a non-digit, counts as not understood.
    if (reply.empty() || reply[0] < '0' || reply[0] > '9') {
        link.replyNotUnderstood();
        link.op().message(formatText(tr(sid::PowerValueNotNumber), {"S", reply}),
                          MessageIcon::Error);
        return std::nullopt;
    }
    return reply[0] - '0';
}

int PowerStageSheet::pageTitleId(int axis) {
    // Axis 1 maps to the base id plus one, so the titles must follow the base id in axis order.
    return sid::PowerStageAxisTitleBase + axis;
}

bool PowerStageSheet::keep(ControllerLink& link) {
    std::string reply;
    if (!link.SendCommand("SA", reply, true))
        return false;
    if (link.lastStatus != static_cast<unsigned char>(ctl::ACK)) {
        link.op().message(formatText(tr(sid::PowerValueRefused), {"SA"}), MessageIcon::Error);
        return false;
    }
    return true;
}

} // namespace quendal

#pragma once

#include "link/controller_type.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// The command texts that move, stop and read the axes of a controller. Where
// a command names several axes, the parts go in ascending axis order into one
// text, each followed by a space, so the controller starts them together.
class MotionCommands {
public:
    static std::string axisCount() { return "IAR"; }
    // The counter parameter: 20, on PRQ-alpha 21.
    static int counterParameter(ControllerType type);
    static std::string counterRead(int axis, ControllerType type);
    static std::string frequencyRead(int axis);
    static std::string frequencySet(int axis, int hertz);
    static std::string jogDistanceRead(int axis);
    static std::string restQuery(int axis);
    static std::string stop(int axis);

    struct JogPart {
        int axis;
        std::string distance;
    };
    static std::string jogStart(const std::vector<JogPart>& parts, bool plus);
    static std::string jogContinue(const std::vector<int>& axes, bool plus);
    static std::string jogEnd(const std::vector<int>& axes);

    // A single axis is addressed without the trailing space, a group with it.
    static std::string move(const std::vector<int>& axes, std::string_view text, bool absolute,
                            bool group);
    static std::string reference(const std::vector<int>& axes, bool minus, ControllerType type,
                                 bool group);
    // The counter zeroing after a minus reference run on PRQ-alpha.
    static std::string zeroCounter(const std::vector<int>& axes, bool group);

    // A distance or target the operator may send: optional sign, digits,
    // optional decimal point with digits. Anything else could turn into
    // another command once appended to the axis number.
    static bool isMoveText(std::string_view text);

    // The slider's frequency: position × 100, 1 for position 0.
    static int sliderFrequency(int position) { return position == 0 ? 1 : position * 100; }
    // The tool tip of a slider position: "%d Hz" of position × 100.
    static std::string sliderToolTip(int position);
};

} // namespace quendal

/*
 * Builds the command texts that move, stop, reference and read axes. Single-axis commands put the
 * axis number in front of a fixed code. Multi-axis commands go through joined, which repeats one
 * suffix after each axis in the order the vector gives. isMoveText checks operator-typed distances
 * before they are appended. Slider positions turn into tool-tip texts.
 */
#include "live/motion_commands.h"

#include <cctype>

namespace quendal {

namespace {

// For example, axes {1, 2} with "S" give "1S 2S " as a group and "1S2S" without; an empty vector
// gives "".
std::string joined(const std::vector<int>& axes, std::string_view suffix, bool group) {
    std::string text;
    for (int axis : axes) {
        text += std::to_string(axis);
        text += suffix;
        if (group)
            text += ' ';
    }
    return text;
}

} // namespace

int MotionCommands::counterParameter(ControllerType type) {
    return type == ControllerType::PrqAlpha ? 21 : 20;
}

std::string MotionCommands::counterRead(int axis, ControllerType type) {
    return std::to_string(axis) + "P" + std::to_string(counterParameter(type)) + "R";
}

std::string MotionCommands::frequencyRead(int axis) {
    return std::to_string(axis) + "P14R";
}

std::string MotionCommands::frequencySet(int axis, int hertz) {
    return std::to_string(axis) + "P14S" + std::to_string(hertz);
}

std::string MotionCommands::jogDistanceRead(int axis) {
    return std::to_string(axis) + "P3R";
}

std::string MotionCommands::restQuery(int axis) {
    return std::to_string(axis) + "=H";
}

std::string MotionCommands::stop(int axis) {
    return std::to_string(axis) + "S";
}

std::string MotionCommands::jogStart(const std::vector<JogPart>& parts, bool plus) {
    std::string text;
    for (const JogPart& part : parts)
        text += std::to_string(part.axis) + (plus ? "+" : "-") + part.distance + " ";
    return text;
}

std::string MotionCommands::jogContinue(const std::vector<int>& axes, bool plus) {
    return joined(axes, plus ? "L+" : "L-", true);
}

std::string MotionCommands::jogEnd(const std::vector<int>& axes) {
    return joined(axes, "S", true);
}

std::string MotionCommands::move(const std::vector<int>& axes, std::string_view text, bool absolute,
                                 bool group) {
    // For example, axis 2, text "150", absolute and not grouped gives "2A150"; relative gives
    // "2150".
    return joined(axes, std::string(absolute ? "A" : "") + std::string(text), group);
}

std::string MotionCommands::reference(const std::vector<int>& axes, bool minus, ControllerType type,
                                      bool group) {
    // Plus is always "0+". Minus is "0-", or only "0" on PRQ-alpha: axis 1 gives "10" there.
    const char* suffix = !minus ? "0+" : type == ControllerType::PrqAlpha ? "0" : "0-";
    return joined(axes, suffix, group);
}

std::string MotionCommands::zeroCounter(const std::vector<int>& axes, bool group) {
    // Writes 0 to parameter 21 of each axis, e.g. "1P21S0 2P21S0 " for a group.
    return joined(axes, "P21S0", group);
}

bool MotionCommands::isMoveText(std::string_view text) {
    std::size_t i = 0;
    // At most one leading sign is accepted. "-12.5" and "7." pass, while "", "+", "." and "1.2.3"
    // fail.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c))
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

std::string MotionCommands::sliderToolTip(int position) {
    // Position 3 gives "300 Hz"; position 0 gives "0 Hz", although sliderFrequency sends 1.
    return std::to_string(position * 100) + " Hz";
}

} // namespace quendal

#pragma once

#include "motion/number_format.h"

#include <string>

namespace quendal {

// The display dividers of the motion creator ("Div X:", "Div Y:"): what the
// fields show, the scales they give and what is stored under "MCScaleX" and
// "MCScaleY" in the settings.
struct MotionDividers {
    static constexpr const char* kKeyX = "MCScaleX";
    static constexpr const char* kKeyY = "MCScaleY";
    static constexpr const char* kDefaultX = "2000";
    static constexpr const char* kDefaultY = "1000";

    double scaleX = 2000.0;
    double scaleY = 1000.0;
    std::string fieldX; // "%0.2f"
    std::string fieldY;
    std::string storedX; // "%0.1f"
    std::string storedY;

    // At opening: each stored value times its axis factor fills its field,
    // and the integer part of that text is the scale.
    static MotionDividers opened(const std::string& storedX, const std::string& storedY,
                                 double factorX, double factorY);
    // "Set": the X field gives both scales (Y is half of it); the Y field is
    // not read.
    static MotionDividers set(const std::string& fieldX, double factorX, double factorY);
    // The X field after a zoom rectangle: "%0.3f" below 10, "%0.2f" below
    // 100, the drawing's number format from there on.
    static std::string zoomField(double divider, const NumberFormat& format);
};

} // namespace quendal

/*
 * Works out the motion creator's display dividers. opened starts from the stored settings strings
 * and set starts from the X field; both pass their scales through usableScale, so a scale is never
 * below 1 or non-finite.
 */
#include "motion/motion_dividers.h"

#include "motion/motion_controller_info.h"

#include <cmath>

namespace quendal {

namespace {

// An axis factor of 0 acts as 1 here, so a division by zero can never happen.
double nonZero(double factor) {
    return factor == 0.0 ? 1.0 : factor;
}

// A scale of at least one unit per grid cell keeps the canvas maths finite.
double usableScale(double scale) {
    return std::isfinite(scale) && scale >= 1.0 ? scale : 1.0;
}

} // namespace

MotionDividers MotionDividers::opened(const std::string& storedX, const std::string& storedY,
                                      double factorX, double factorY) {
    MotionDividers d;
    d.storedX = storedX;
    d.storedY = storedY;
    // Example: stored "2000" with factor 0.5 gives the field "1000.00".
    d.fieldX = NumberFormat(2).format(MotionControllerInfo::number(storedX) * factorX);
    d.fieldY = NumberFormat(2).format(MotionControllerInfo::number(storedY) * factorY);
    // The scale is the truncated field text, not the exact product: stored "0.5" with factor 1
    // gives "0.50", which truncates to 0 and becomes scale 1.
    d.scaleX = usableScale(std::trunc(MotionControllerInfo::number(d.fieldX)));
    d.scaleY = usableScale(std::trunc(MotionControllerInfo::number(d.fieldY)));
    return d;
}

MotionDividers MotionDividers::set(const std::string& fieldX, double factorX, double factorY) {
    MotionDividers d;
    const double x = MotionControllerInfo::number(fieldX);
    d.scaleX = usableScale(x / nonZero(factorX));
    // Y is half of X. Example: field "1000" with factors 1 and 1 gives scales 1000 and 500 and
    // stored "1000.0" and "500.0"; fieldY stays empty.
    d.scaleY = usableScale(x * 0.5 / nonZero(factorY));
    d.storedX = NumberFormat(1).format(x / nonZero(factorX));
    d.storedY = NumberFormat(1).format(x * 0.5 / nonZero(factorY));
    d.fieldX = fieldX;
    return d;
}

std::string MotionDividers::zoomField(double divider, const NumberFormat& format) {
    // Example: 7.5 gives "7.500", 42 gives "42.00", and 250 uses the drawing's own format.
    if (divider < 10.0) {
        return NumberFormat(3).format(divider);
    }
    if (divider < 100.0) {
        return NumberFormat(2).format(divider);
    }
    return format.format(divider);
}

} // namespace quendal

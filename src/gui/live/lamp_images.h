#pragma once

#include "live/lamp_rules.h"

#include <QPixmap>

// The four 16 × 15 status lamps (grey, green, yellow, red), drawn once.
class LampImages {
public:
    static const QPixmap& image(quendal::Lamp lamp);
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 15;
};

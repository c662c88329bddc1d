/*
 * Derives a power stage's slider ranges and ampere texts from the controller type. VKL gets 25
 * current steps, a tick on every step and resolution indexes up to 256; every other type gets 63
 * steps, a tick every 5 steps and 6 resolution indexes. The fine scale applies only on VKL, and it
 * sets both the ampere step and the precision of every ampere text.
 */
#include "live/power_stage_scale.h"

#include "app/power_string_ids.h"
#include "app/string_table.h"

#include <cmath>
#include <cstdio>

namespace quendal {

namespace {

constexpr const char* kQraResolutions[] = {"1/1 ",  "1/2 ",  "1/4 ", "1/5 ",
                                           "1/10 ", "1/20 ", "1/8 "};

std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// A fine request for a type other than VKL is dropped here, so m_fine is false on those types.
PowerStageScale::PowerStageScale(ControllerType type, bool fine)
    : m_type(type), m_fine(type == ControllerType::Vkl && fine) {
    const bool vkl = type == ControllerType::Vkl;
    m_currentMax = vkl ? 25 : 63;
    m_tickEvery = vkl ? 1 : 5;
    m_resolutionMax = vkl ? 256 : 6;
    m_amperePerStep = m_fine ? 0.04 : 0.1;
}

std::string PowerStageScale::amperes(int position) const {
    // Example: position 25 gives 2.5 on the coarse scale and 1.00 on the fine scale (25 × 0.04).
    return formatted(m_fine ? "%0.2f" : "%0.1f", position * m_amperePerStep);
}

std::string PowerStageScale::ampereText(int position) const {
    return amperes(position) + " A";
}

std::optional<int> PowerStageScale::positionOf(double amperes) const {
    if (!std::isfinite(amperes))
        return std::nullopt;
    // Rounds to the nearest step: 1.03 A on the fine scale is 25.75 steps, which rounds to 26. A
    // result below 0 or above currentMax is rejected.
    const double position = std::round(amperes / m_amperePerStep);
    if (position < 0 || position > m_currentMax)
        return std::nullopt;
    return static_cast<int>(position);
}

std::string PowerStageScale::resolutionText(int index) const {
    if (m_type != ControllerType::Vkl) {
        // An index outside the table falls back to the bare number.
        if (index < 0 || index >= static_cast<int>(std::size(kQraResolutions)))
            return std::to_string(index);
        return kQraResolutions[index] + tr(sid::StepWord);
    }
    if (index == 0)
        return "variabel";
    return "1/" + std::to_string(index) + tr(sid::StepWord);
}

std::string PowerStageScale::delayText(int ms) {
    return std::to_string(ms) + " ms";
}

std::vector<PowerStageScale::Label> PowerStageScale::scaleLabels() const {
    std::vector<Label> labels{{0, "0"}};
    // Types other than VKL get labels at 10 … 50 reading 1.0 … 5.0, and a last one at currentMax
    // (63) reading 6.3A.
    if (m_type != ControllerType::Vkl) {
        for (int a = 1; a <= 5; ++a)
            labels.push_back({a * 10, formatted("%0.1f", a)});
        labels.push_back({m_currentMax, "6.3A"});
        return labels;
    }
    // VKL gets five labels, one every 5 steps. Coarse steps of 0.5 give 0.5 … 2.5A at position 25;
    // fine steps of 0.2 give 0.2 … 1.0A, matching 25 × 0.04.
    const double step = m_fine ? 0.2 : 0.5;
    for (int i = 1; i <= 5; ++i)
        labels.push_back({i * 5, formatted("%0.1f", i * step) + (i == 5 ? "A" : "")});
    return labels;
}

} // namespace quendal

/*
 * Keeps one pixel list per offset in a flat 17 × 17 table with index (dy + kReach) × kSide + dx +
 * kReach, so (−8, −8) is 0 and (8, 8) is 288. set() ignores, and at() answers null for, offsets
 * beyond kReach.
 */
#include "motion/line_stamps.h"

#include <cstdlib>

namespace quendal {

namespace {

bool inReach(int dx, int dy) {
    return std::abs(dx) <= LineStamps::kReach && std::abs(dy) <= LineStamps::kReach;
}

} // namespace

LineStamps::LineStamps()
    : m_pixels(static_cast<std::size_t>(kSide * kSide)),
      m_set(static_cast<std::size_t>(kSide * kSide), false) {}

void LineStamps::set(int dx, int dy, std::vector<PixelPoint> pixels) {
    if (!inReach(dx, dy))
        return;
    const auto i = static_cast<std::size_t>((dy + kReach) * kSide + dx + kReach);
    m_pixels[i] = std::move(pixels);
    // The flag tells a stamp set to an empty list apart from one never set.
    m_set[i] = true;
}

const std::vector<PixelPoint>* LineStamps::at(int dx, int dy) const {
    if (!inReach(dx, dy))
        return nullptr;
    const auto i = static_cast<std::size_t>((dy + kReach) * kSide + dx + kReach);
    return m_set[i] ? &m_pixels[i] : nullptr;
}

} // namespace quendal

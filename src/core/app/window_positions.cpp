#include "app/window_positions.h"

#include "app/live_window_kind.h"

#include <algorithm>

namespace quendal {

namespace {
// Saved edges are kept 2 pixels left of and above where the frame stood;
// restoring adds them back so a window does not creep on every round trip.
constexpr int kFrameOffset = 2;
// How much of a window's title bar must stay inside the client area to grab it.
constexpr int kReach = 40;
} // namespace

void WindowPositions::save(const std::vector<OpenWindow>& windows) {
    for (int slot = 1; slot <= AppSettings::kWindowSlots; ++slot)
        m_settings.setWindowSlot(slot, {});
    for (const OpenWindow& window : windows) {
        const LiveWindowKind* kind = LiveWindowKinds::byClassName(window.className);
        if (!kind)
            continue;
        m_settings.setWindowSlot(
            kind->slot, {window.className, window.left - kFrameOffset, window.top - kFrameOffset});
    }
}

std::vector<WindowPositions::Placement> WindowPositions::restorePlan(ControllerType type) const {
    std::vector<Placement> plan;
    for (int slot = 1; slot <= AppSettings::kWindowSlots; ++slot) {
        const WindowSlot saved = m_settings.windowSlot(slot);
        if (saved.className.empty())
            continue;
        const LiveWindowKind* kind = LiveWindowKinds::forRestore(saved.className, type);
        if (!kind)
            continue;
        plan.push_back(
            {std::string(kind->className), saved.x + kFrameOffset, saved.y + kFrameOffset});
    }
    return plan;
}

WindowPositions::Placement WindowPositions::withinArea(Placement place, int width, int height,
                                                       int areaWidth, int areaHeight) {
    const int reachX = std::min(std::max(width, 0), kReach);
    const int reachY = std::min(std::max(height, 0), kReach);
    const int leftmost = reachX - std::max(width, 0);
    place.left = std::clamp(place.left, leftmost, std::max(0, areaWidth - reachX));
    place.top = std::clamp(place.top, 0, std::max(0, areaHeight - reachY));
    return place;
}

} // namespace quendal

#pragma once

#include "app/app_settings.h"

#include <string>
#include <vector>

namespace quendal {

// Where the live windows stood, saved in the six slots of the "Window" section.
class WindowPositions {
public:
    struct OpenWindow {
        std::string className; // view class of an open child window
        int left = 0;          // relative to the client area's top-left corner
        int top = 0;
    };
    struct Placement {
        std::string className; // the window to open or move (I/O monitor follows the type)
        int left = 0;
        int top = 0;
    };

    explicit WindowPositions(AppSettings& settings) : m_settings(settings) {}

    // Clears the six slots, then writes every open live window into its slot.
    void save(const std::vector<OpenWindow>& windows);
    // The windows to open or move, slot by slot.
    std::vector<Placement> restorePlan(ControllerType type) const;

    // The place of a window of `width` x `height` in a client area of
    // `areaWidth` x `areaHeight` such that a part of its title bar stays in
    // the area. A place saved in a larger main window (or edited by hand)
    // would otherwise put the window where it can neither be seen nor be
    // dragged back. Places that keep the title bar in reach are unchanged.
    static Placement withinArea(Placement place, int width, int height, int areaWidth,
                                int areaHeight);

private:
    AppSettings& m_settings;
};

} // namespace quendal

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

private:
    AppSettings& m_settings;
};

} // namespace quendal

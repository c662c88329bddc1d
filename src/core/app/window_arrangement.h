#pragma once

#include <vector>

namespace quendal {

// Window › Tile and Window › Cascade inside the main window's client area.
// Windows of a fixed size (the live windows) keep it; the others take their
// tile or, when cascaded, the size they open at. Nothing is placed beyond
// the area where it fits, so arranging never asks the main window to grow.
class WindowArrangement {
public:
    struct Window {
        int width = 0; // for resizable windows: the size they open at
        int height = 0;
        bool resizable = true;
    };
    struct Placement {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    static std::vector<Placement> tile(const std::vector<Window>& windows, int areaWidth,
                                       int areaHeight);
    // Each window `step` right of and below the one before; the steps start
    // over at the top-left corner where the next window would leave the area.
    static std::vector<Placement> cascade(const std::vector<Window>& windows, int areaWidth,
                                          int areaHeight, int step);
};

} // namespace quendal

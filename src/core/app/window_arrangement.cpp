/*
 * Computes where child windows go when tiled or cascaded in an area, returning one placement per
 * window in the order the windows were given. Tiling fills rows about the square root of the
 * window count wide, while cascading steps along a diagonal. Both clamp each left and top through
 * within, so a window that fits stays fully inside the area.
 */
#include "app/window_arrangement.h"

#include <algorithm>
#include <cmath>

namespace quendal {

namespace {

// Moves a window of a fixed size back into the area as far as it fits.
int within(int position, int size, int area) {
    // Example: position 800, size 300 and area 900 give min(800, 600) = 600. A size larger than
    // the area gives 0, so such a window starts at the edge.
    return std::max(0, std::min(position, area - size));
}

} // namespace

// Rows of tiles; in each row the fixed-size windows take their own width and
// the resizable ones share what is left.
std::vector<WindowArrangement::Placement>
WindowArrangement::tile(const std::vector<Window>& windows, int areaWidth, int areaHeight) {
    std::vector<Placement> placements;
    const int count = static_cast<int>(windows.size());
    // Returning here also stops columns, which would be 0, from dividing on the next lines.
    if (count == 0)
        return placements;
    // For 5 windows, columns = ceil(sqrt 5) = 3 and rows = (5 + 2) / 3 = 2, with the last row
    // holding 2 windows.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const int rowHeight = std::max(1, areaHeight / rows);
    for (int first = 0; first < count; first += columns) {
        const int last = std::min(first + columns, count);
        int fixedWidth = 0;
        int resizable = 0;
        for (int i = first; i < last; ++i) {
            const Window& window = windows[static_cast<std::size_t>(i)];
            window.resizable ? ++resizable : fixedWidth += window.width;
        }
        // In an area 900 wide with one fixed window 300 wide, two resizable windows share 600 and
        // get 300 each. max keeps the share at 1 when fixed widths fill the row.
        const int share = resizable > 0 ? std::max(1, (areaWidth - fixedWidth) / resizable) : 0;
        const int top = (first / columns) * rowHeight;
        int left = 0;
        for (int i = first; i < last; ++i) {
            const Window& window = windows[static_cast<std::size_t>(i)];
            if (window.resizable)
                placements.push_back({within(left, share, areaWidth), top, share, rowHeight});
            else
                placements.push_back({within(left, window.width, areaWidth),
                                      within(top, window.height, areaHeight), window.width,
                                      window.height});
            left += window.resizable ? share : window.width;
        }
    }
    return placements;
}

std::vector<WindowArrangement::Placement>
WindowArrangement::cascade(const std::vector<Window>& windows, int areaWidth, int areaHeight,
                           int step) {
    std::vector<Placement> placements;
    int offset = 0;
    for (const Window& window : windows) {
        int width = std::min(window.width, areaWidth);
        int height = std::min(window.height, areaHeight);
        // Step 30 in an 800 x 600 area with 700 x 500 windows gives offsets 0, 30, 60 and 90, then
        // 0 again, because 120 + 500 passes 600.
        if (offset > 0 && (offset + width > areaWidth || offset + height > areaHeight))
            offset = 0;
        if (window.resizable) {
            width = std::min(width, areaWidth - offset);
            height = std::min(height, areaHeight - offset);
        } else {
            width = window.width;
            height = window.height;
        }
        placements.push_back(
            {within(offset, width, areaWidth), within(offset, height, areaHeight), width, height});
        offset += step;
    }
    return placements;
}

} // namespace quendal

#pragma once

class QPainter;
class QPrinter;

namespace quendal::gui {

class GridView;

// Prints a grid page by page: the header row on every page, then the rows
// with their colours and text, at the size they have on the screen, smaller
// when the grid is too wide for the page. Returns false when the printer
// could not be written.
class GridPrinter {
public:
    static bool print(GridView& grid, QPrinter& printer);
};

} // namespace quendal::gui

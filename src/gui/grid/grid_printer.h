#pragma once

class QPainter;
class QPrinter;

namespace quendal::gui {

class GridView;

// Prints a grid page by page: the header row on every page, then the rows
// with their colours and text, scaled to the page width.
class GridPrinter {
public:
    static void print(GridView& grid, QPrinter& printer);
};

} // namespace quendal::gui

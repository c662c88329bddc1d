/*
 * Prints a grid's model as pages of a table with a header row and a column of row headers. The
 * layout uses the grid's on-screen pixel widths, scaled to fit the page width. Each cell is
 * gathered into a PrintCell from header data or model roles. It is drawn through the delegate's
 * text routine, on white with a grey frame. Rows flow down the page, and each new page repeats the
 * header row.
 */
#include "grid/grid_printer.h"

#include "grid/cell_table_model.h"
#include "grid/grid_item_delegate.h"
#include "grid/grid_view.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>

#include <vector>

namespace quendal::gui {

namespace {
// One cell's printable text and format, so header and data cells are drawn alike.
struct PrintCell {
    QString text;
    QVariant background;
    Qt::Alignment alignment;
    bool wrap;
    bool ellipsis;
    int margin;
};

// Header cells never wrap, always elide and use a fixed margin of 2.
PrintCell headerCell(const CellTableModel& model, int section, Qt::Orientation orientation) {
    return {model.headerData(section, orientation, Qt::DisplayRole).toString(),
            model.headerData(section, orientation, Qt::BackgroundRole),
            Qt::Alignment(model.headerData(section, orientation, Qt::TextAlignmentRole).toInt()),
            false,
            true,
            2};
}

PrintCell dataCell(const QModelIndex& index) {
    return {index.data(Qt::DisplayRole).toString(),
            index.data(Qt::BackgroundRole),
            Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()),
            index.data(CellTableModel::WordWrapRole).toBool(),
            index.data(CellTableModel::EllipsisRole).toBool(),
            index.data(CellTableModel::MarginRole).toInt()};
}

void drawCell(QPainter& painter, const QRect& rect, const PrintCell& cell) {
    // A cell without a background of its own prints on white.
    painter.fillRect(rect, cell.background.isValid() ? cell.background.value<QBrush>()
                                                     : QBrush(Qt::white));
    painter.setPen(Qt::black);
    GridItemDelegate::drawCellText(&painter, rect, cell.text, cell.alignment, cell.wrap,
                                   cell.ellipsis, cell.margin);
    painter.setPen(Qt::gray);
    painter.drawRect(rect);
}
} // namespace

bool GridPrinter::print(GridView& grid, QPrinter& printer) {
    const CellTableModel& model = *grid.cellModel();
    QPainter painter(&printer);
    if (!painter.isActive())
        return false;
    // The layout below is in screen pixels, which the painter scales to the
    // printer's; a font in points would be scaled to the printer once more.
    QFont font = grid.font();
    font.setPixelSize(QFontInfo(grid.font()).pixelSize());
    painter.setFont(font);

    // Entry 0 is the vertical header at its on-screen width, followed by the data columns. So
    // widths has one entry more than the model has columns.
    std::vector<int> widths{grid.verticalHeader()->width()};
    for (int c = 0; c < model.columnCount(); ++c)
        widths.push_back(grid.columnWidth(c));
    int totalWidth = 0;
    for (int w : widths)
        totalWidth += w;

    const QRect page = painter.viewport();
    // Screen pixels first scale by the ratio of the two DPIs, and a grid then wider than the page
    // shrinks to fit. For a 1000-pixel grid at 96 DPI on a 600 DPI page 4800 pixels wide, 6.25
    // would give 6250, so the scale becomes 4.8.
    double scale = double(printer.logicalDpiX()) / grid.logicalDpiX();
    if (totalWidth * scale > page.width())
        scale = double(page.width()) / totalWidth;
    painter.scale(scale, scale);
    // Page height in the unscaled layout units that every y value uses.
    const int pageHeight = static_cast<int>(page.height() / scale);
    const QFontMetrics metrics(grid.font());
    // One text line plus 8 pixels, which is also the least height of any row.
    const int headerHeight = metrics.height() + 8;

    auto rowHeight = [&](int row) {
        int height = headerHeight;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(row, c);
            height = std::max(height, GridItemDelegate::textHeight(
                                          metrics, index.data(Qt::DisplayRole).toString(),
                                          widths[static_cast<std::size_t>(c) + 1],
                                          index.data(CellTableModel::WordWrapRole).toBool(),
                                          index.data(CellTableModel::MarginRole).toInt()));
        }
        // A row is never taller than a page less its header row, so every row fits on a page of
        // its own.
        return std::min(height, pageHeight - headerHeight);
    };
    // cellOf gives the PrintCell for each column index, where 0 is the row-header column.
    auto drawRow = [&](int y, int height, auto cellOf) {
        int x = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            drawCell(painter, QRect(x, y, widths[c], height), cellOf(static_cast<int>(c)));
            x += widths[c];
        }
    };
    auto drawHeader = [&]() {
        drawRow(0, headerHeight, [&](int c) {
            if (c == 0)
                return PrintCell{
                    model.cornerText(), {}, Qt::AlignLeft | Qt::AlignVCenter, false, true, 2};
            return headerCell(model, c - 1, Qt::Horizontal);
        });
    };

    drawHeader();
    int y = headerHeight;
    for (int row = 0; row < model.rowCount(); ++row) {
        const int height = rowHeight(row);
        // A row that would overrun the page starts a new one, which gets the header row again.
        if (y + height > pageHeight) {
            // If the printer cannot start a page, printing stops with false.
            if (!printer.newPage())
                return false;
            drawHeader();
            y = headerHeight;
        }
        drawRow(y, height, [&](int c) {
            return c == 0 ? headerCell(model, row, Qt::Vertical)
                          : dataCell(model.index(row, c - 1));
        });
        y += height;
    }
    // Ending the painter decides whether the print reports success.
    return painter.end();
}

} // namespace quendal::gui

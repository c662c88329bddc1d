#pragma once

#include "grid/cell.h"
#include "grid/lazy_rows.h"
#include "grid/row_slots.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

class CellTableObserver;

// The data of a grid: rows x columns of cells, the first `fixedRows` rows and
// `fixedColumns` columns being headers, plus the focus cell. Editors work on
// this table; the grid window only shows it.
//
// Rows filled by reset() stay compact (see LazyRows) until a cell of theirs
// is written or cell() is asked for it; text() and background() read them
// without that. A reference from cell() stays valid until its row is removed
// or the table is reset.
class CellTable {
public:
    CellTable(int rows, int columns, int fixedRows = 1, int fixedColumns = 1);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return m_columns; }
    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    bool contains(int row, int column) const;
    bool isFixed(int row, int column) const { return row < m_fixedRows || column < m_fixedColumns; }

    const Cell& cell(int row, int column) const;
    // Format, colour, type and read-only state of a cell (its text aside),
    // read without materializing a lazy row: for showing rows, not editing.
    const Cell& attributes(int row, int column) const;
    // The cell's text as shown, also read without materializing its row.
    std::string shownText(int row, int column) const;
    // Rows whose cells are held one by one (written or asked for whole).
    std::size_t materializedRowCount() const { return m_cells.size() - m_freeCells.size(); }
    // The cell's text; valid until the cell is written, its row removed or the table reset.
    std::string_view text(int row, int column) const;
    Colour background(int row, int column) const;
    // Whether the operator may put this text into the cell by paste or cut:
    // not into a read-only cell, and into a drop-down only one of its choices.
    bool accepts(int row, int column, std::string_view text) const;
    void setText(int row, int column, std::string text);
    void setBackground(int row, int column, Colour colour);
    void setFormat(int row, int column, CellFormat format);
    void setType(int row, int column, CellType type);
    void setReadOnly(int row, int column, bool readOnly);
    void setChoices(int row, int column, std::shared_ptr<const std::vector<std::string>> choices);
    // Replaces a whole cell at once (one notification).
    void setCell(int row, int column, Cell cell);

    // Resizes to `rows` rows of default cells (existing cells that remain are kept).
    void setRowCount(int rows);
    // Inserts `count` default rows before `row` (row == rowCount() appends).
    void insertRows(int row, int count = 1);
    void removeRows(int row, int count = 1);
    // Clears and refills in one go: `rows` rows, every cell of a row a copy of
    // `prototype[column]`, except for the texts that `lazy` supplies.
    void reset(int rows, const std::vector<Cell>& prototype, LazyRows lazy = {});

    // Sets the texts of one column for rows first..last (one notification).
    void fillColumn(int column, int firstRow, int lastRow,
                    const std::function<std::string(int row)>& textOf);
    // fillColumn() with each row's number as its text; lazy rows of the
    // LazyRows number column show theirs already and stay lazy.
    void numberRows(int column, int firstRow, int lastRow);
    // Moves the texts of `column` from `fromRow` on one row down inside the
    // table; `fromRow` becomes empty. Returns the last row's text, which leaves.
    std::string shiftTextsDown(int column, int fromRow);
    // Removes the text of `fromRow` (returned), moving the texts below one row
    // up; the last row's text becomes empty.
    std::string shiftTextsUp(int column, int fromRow);

    int focusRow() const { return m_focusRow; }
    int focusColumn() const { return m_focusColumn; }
    void setFocus(int row, int column);

    void setObserver(CellTableObserver* observer) { m_observer = observer; }

private:
    using Row = RowSlots::Slot;

    Row rowAt(int row, int column) const;
    const Cell& prototypeOf(int column) const;
    // The lazy text of the cell, when its row is lazy and the column has lazy texts.
    bool lazySpan(const Row& row, int column, TextSpan& span) const;
    bool showsNumber(int row, int column) const;
    Cell* cellsOf(const Row& row) const { return m_cells[row.cells - 1].get(); }
    std::uint32_t storeCells(std::unique_ptr<Cell[]> cells) const;
    Cell* materialize(int row) const;
    Cell& mutableCell(int row, int column);
    // Gives the cell this text unless it has it already (no notification).
    void assignText(int row, int column, std::string_view text);
    void changed(int row, int column);

    // Materializing a row does not change what the table holds, so const reads may do it.
    mutable RowSlots m_rows;
    // Cells of materialized rows; they stay in place while rows come and go.
    mutable std::vector<std::unique_ptr<Cell[]>> m_cells;
    mutable std::vector<std::uint32_t> m_freeCells; // indexes into m_cells now unused
    std::vector<Cell> m_prototype;
    LazyRows m_lazy;
    std::vector<int> m_lazyColumnOf; // per column: index into m_lazy.columns or -1
    int m_columns;
    int m_fixedRows;
    int m_fixedColumns;
    int m_focusRow = -1;
    int m_focusColumn = -1;
    CellTableObserver* m_observer = nullptr;
};

} // namespace quendal

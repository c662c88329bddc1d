#pragma once

#include "grid/cell.h"

#include <functional>
#include <string>
#include <vector>

namespace quendal {

class CellTableObserver;

// The data of a grid: rows x columns of cells, the first `fixedRows` rows and
// `fixedColumns` columns being headers, plus the focus cell. Editors work on
// this table; the grid window only shows it.
class CellTable {
public:
    CellTable(int rows, int columns, int fixedRows = 1, int fixedColumns = 1);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columns; }
    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    bool contains(int row, int column) const;
    bool isFixed(int row, int column) const { return row < m_fixedRows || column < m_fixedColumns; }

    const Cell& cell(int row, int column) const;
    const std::string& text(int row, int column) const { return cell(row, column).text; }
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
    // Clears and refills in one go: `rows` rows, every cell of a row a copy of `prototype[column]`.
    void reset(int rows, const std::vector<Cell>& prototype);

    // Sets the texts of one column for rows first..last (one notification).
    void fillColumn(int column, int firstRow, int lastRow,
                    const std::function<std::string(int row)>& textOf);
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
    Cell& mutableCell(int row, int column);
    void changed(int row, int column);

    std::size_t at(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(column);
    }

    std::vector<Cell> m_cells; // row by row
    int m_rowCount;
    int m_columns;
    int m_fixedRows;
    int m_fixedColumns;
    int m_focusRow = -1;
    int m_focusColumn = -1;
    CellTableObserver* m_observer = nullptr;
};

} // namespace quendal

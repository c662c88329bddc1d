#include "grid/cell_table.h"

#include "grid/cell_table_observer.h"

#include <algorithm>
#include <stdexcept>

namespace quendal {

CellTable::CellTable(int rows, int columns, int fixedRows, int fixedColumns)
    : m_rowCount(std::max(rows, 0)), m_columns(columns), m_fixedRows(fixedRows),
      m_fixedColumns(fixedColumns) {
    m_cells.resize(static_cast<std::size_t>(m_rowCount) * static_cast<std::size_t>(columns));
}

bool CellTable::contains(int row, int column) const {
    return row >= 0 && column >= 0 && row < rowCount() && column < m_columns;
}

const Cell& CellTable::cell(int row, int column) const {
    if (!contains(row, column))
        throw std::out_of_range("cell outside the table");
    return m_cells[at(row, column)];
}

Cell& CellTable::mutableCell(int row, int column) {
    return const_cast<Cell&>(cell(row, column));
}

void CellTable::changed(int row, int column) {
    if (m_observer)
        m_observer->cellsChanged(row, row, column, column);
}

void CellTable::setText(int row, int column, std::string text) {
    mutableCell(row, column).text = std::move(text);
    changed(row, column);
}

void CellTable::setBackground(int row, int column, Colour colour) {
    Cell& c = mutableCell(row, column);
    if (c.background == colour)
        return;
    c.background = colour;
    changed(row, column);
}

void CellTable::setFormat(int row, int column, CellFormat format) {
    mutableCell(row, column).format = format;
    changed(row, column);
}

void CellTable::setType(int row, int column, CellType type) {
    mutableCell(row, column).type = type;
    changed(row, column);
}

void CellTable::setReadOnly(int row, int column, bool readOnly) {
    mutableCell(row, column).readOnly = readOnly;
    changed(row, column);
}

void CellTable::setChoices(int row, int column,
                           std::shared_ptr<const std::vector<std::string>> choices) {
    mutableCell(row, column).choices = std::move(choices);
    changed(row, column);
}

void CellTable::setCell(int row, int column, Cell cell) {
    mutableCell(row, column) = std::move(cell);
    changed(row, column);
}

void CellTable::setRowCount(int rows) {
    if (rows < 0)
        rows = 0;
    if (rows > rowCount())
        insertRows(rowCount(), rows - rowCount());
    else if (rows < rowCount())
        removeRows(rows, rowCount() - rows);
}

void CellTable::insertRows(int row, int count) {
    if (count <= 0 || row < 0 || row > rowCount())
        return;
    if (m_observer)
        m_observer->rowsAboutToBeInserted(row, count);
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(at(row, 0)),
                   static_cast<std::size_t>(count) * static_cast<std::size_t>(m_columns), Cell{});
    m_rowCount += count;
    if (m_focusRow >= row)
        m_focusRow += count;
    if (m_observer)
        m_observer->rowsInserted(row, count);
}

void CellTable::removeRows(int row, int count) {
    if (row < 0 || row >= rowCount())
        return;
    if (row + count > rowCount())
        count = rowCount() - row;
    if (count <= 0)
        return;
    if (m_observer)
        m_observer->rowsAboutToBeRemoved(row, count);
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(at(row, 0)),
                  m_cells.begin() + static_cast<std::ptrdiff_t>(at(row + count, 0)));
    m_rowCount -= count;
    if (m_focusRow >= rowCount())
        m_focusRow = rowCount() - 1;
    if (m_observer)
        m_observer->rowsRemoved(row, count);
}

void CellTable::reset(int rows, const std::vector<Cell>& prototype) {
    if (m_observer)
        m_observer->aboutToReset();
    m_rowCount = std::max(rows, 0);
    m_cells.clear();
    m_cells.reserve(static_cast<std::size_t>(m_rowCount) * static_cast<std::size_t>(m_columns));
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < m_columns; ++c)
            m_cells.push_back(static_cast<std::size_t>(c) < prototype.size()
                                  ? prototype[static_cast<std::size_t>(c)]
                                  : Cell{});
    m_focusRow = -1;
    m_focusColumn = -1;
    if (m_observer)
        m_observer->reset();
}

void CellTable::fillColumn(int column, int firstRow, int lastRow,
                           const std::function<std::string(int)>& textOf) {
    if (firstRow < 0 || column < 0 || column >= m_columns)
        return;
    lastRow = std::min(lastRow, rowCount() - 1);
    if (lastRow < firstRow)
        return;
    for (int row = firstRow; row <= lastRow; ++row)
        m_cells[at(row, column)].text = textOf(row);
    if (m_observer)
        m_observer->cellsChanged(firstRow, lastRow, column, column);
}

std::string CellTable::shiftTextsDown(int column, int fromRow) {
    const int last = rowCount() - 1;
    if (!contains(fromRow, column))
        return {};
    std::string dropped = std::move(mutableCell(last, column).text);
    for (int row = last; row > fromRow; --row)
        mutableCell(row, column).text = std::move(mutableCell(row - 1, column).text);
    mutableCell(fromRow, column).text.clear();
    if (m_observer)
        m_observer->cellsChanged(fromRow, last, column, column);
    return dropped;
}

std::string CellTable::shiftTextsUp(int column, int fromRow) {
    const int last = rowCount() - 1;
    if (!contains(fromRow, column))
        return {};
    std::string removed = std::move(mutableCell(fromRow, column).text);
    for (int row = fromRow; row < last; ++row)
        mutableCell(row, column).text = std::move(mutableCell(row + 1, column).text);
    mutableCell(last, column).text.clear();
    if (m_observer)
        m_observer->cellsChanged(fromRow, last, column, column);
    return removed;
}

void CellTable::setFocus(int row, int column) {
    if (!contains(row, column))
        return;
    m_focusRow = row;
    m_focusColumn = column;
    if (m_observer)
        m_observer->focusChanged(row, column);
}

} // namespace quendal

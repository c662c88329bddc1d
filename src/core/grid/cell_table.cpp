/*
 * Keeps a grid's cells in two forms. Lazy rows point into one shared byte buffer, or show their
 * row number, and take everything else from per-column prototype cells. Materialized rows own a
 * full Cell array. Each row slot holds a 1-based handle into m_cells, with 0 meaning no cells.
 * materialize() turns a lazy row into an owned array, and cell writes go through it. Reads such as
 * text(), attributes() and background() answer from the lazy form where they can. Row insertion,
 * removal and reset notify the observer before and after; cell writes notify after.
 */
#include "grid/cell_table.h"

#include "grid/cell_table_observer.h"

#include <algorithm>
#include <stdexcept>

namespace quendal {

namespace {
std::unique_ptr<Cell[]> blankCells(int columns) {
    return std::make_unique<Cell[]>(static_cast<std::size_t>(columns));
}
} // namespace

CellTable::CellTable(int rows, int columns, int fixedRows, int fixedColumns)
    : m_columns(columns), m_fixedRows(fixedRows), m_fixedColumns(fixedColumns) {
    m_rows.reset(static_cast<std::size_t>(std::max(rows, 0)), 0, 0);
    m_lazyColumnOf.assign(static_cast<std::size_t>(std::max(columns, 0)), -1);
}

bool CellTable::contains(int row, int column) const {
    return row >= 0 && column >= 0 && row < rowCount() && column < m_columns;
}

CellTable::Row CellTable::rowAt(int row, int column) const {
    // cell() and mutableCell() call this only for the bounds check, which throws
    // std::out_of_range.
    if (!contains(row, column))
        throw std::out_of_range("cell outside the table");
    return m_rows.at(static_cast<std::size_t>(row));
}

const Cell& CellTable::prototypeOf(int column) const {
    static const Cell blank;
    const auto c = static_cast<std::size_t>(column);
    // Columns beyond the prototype list read as a default-constructed Cell.
    return c < m_prototype.size() ? m_prototype[c] : blank;
}

bool CellTable::lazySpan(const Row& row, int column, TextSpan& span) const {
    // NoSource marks a row that is not lazy. A lazy row answers only in columns mapped by reset(),
    // and it returns true even when its span is empty.
    if (row.source == RowSlots::NoSource)
        return false;
    const int lazyColumn = m_lazyColumnOf[static_cast<std::size_t>(column)];
    if (lazyColumn < 0)
        return false;
    const LazySpans& spans = *m_lazy.columns[static_cast<std::size_t>(lazyColumn)].spans;
    // A column with fewer sources than the others reads empty texts.
    span = row.source < spans.size() ? spans.at(row.source) : TextSpan{};
    return true;
}

bool CellTable::showsNumber(int row, int column) const {
    return column == m_lazy.numberColumn && row >= m_lazy.firstRow;
}

std::uint32_t CellTable::storeCells(std::unique_ptr<Cell[]> cells) const {
    // Handles are 1-based: with m_cells empty the first array gets handle 1, and once its row is
    // removed, the freed index 0 comes back as handle 1.
    if (m_freeCells.empty()) {
        m_cells.push_back(std::move(cells));
        return static_cast<std::uint32_t>(m_cells.size());
    }
    const std::uint32_t index = m_freeCells.back();
    m_freeCells.pop_back();
    m_cells[index] = std::move(cells);
    return index + 1;
}

Cell* CellTable::materialize(int row) const {
    Row r = m_rows.at(static_cast<std::size_t>(row));
    // Each cell is built from a copy of the prototype, then given the lazy text if there is one,
    // else the row number in the number column; a lazy span wins over the number.
    if (r.cells)
        return cellsOf(r);
    auto cells = blankCells(m_columns);
    for (int column = 0; column < m_columns; ++column) {
        Cell& c = cells[static_cast<std::size_t>(column)];
        c = prototypeOf(column);
        if (TextSpan span; lazySpan(r, column, span))
            c.text.assign(m_lazy.bytes->data() + span.offset, span.length);
        else if (showsNumber(row, column))
            c.text = std::to_string(row);
    }
    r.cells = storeCells(std::move(cells));
    // Once the slot records the handle, later reads find the owned cells instead of the lazy form.
    m_rows.setCells(static_cast<std::size_t>(row), r.cells);
    return cellsOf(r);
}

const Cell& CellTable::cell(int row, int column) const {
    rowAt(row, column);
    // Even a read through cell() materializes the row, so the returned reference points at stored
    // cells.
    return materialize(row)[column];
}

const Cell& CellTable::attributes(int row, int column) const {
    const Row r = rowAt(row, column);
    // A lazy row answers from the prototype, so the text read through this reference is the
    // prototype's, not the lazy text.
    return r.cells ? cellsOf(r)[column] : prototypeOf(column);
}

std::string CellTable::shownText(int row, int column) const {
    const Row r = rowAt(row, column);
    // Returns the number directly, where text() would have to materialize the row to hand out a
    // view.
    if (!r.cells && showsNumber(row, column))
        return std::to_string(row);
    return std::string(text(row, column));
}

std::string_view CellTable::text(int row, int column) const {
    const Row r = rowAt(row, column);
    // Owned cells come first, then a view into the lazy bytes, then the number cell, which needs a
    // materialized row because the view must point at stored text, and last the prototype's text.
    if (r.cells)
        return cellsOf(r)[column].text;
    if (TextSpan span; lazySpan(r, column, span))
        return {m_lazy.bytes->data() + span.offset, span.length};
    if (showsNumber(row, column))
        return materialize(row)[column].text;
    return prototypeOf(column).text;
}

bool CellTable::accepts(int row, int column, std::string_view text) const {
    // Checked first because attributes() throws outside the table.
    if (!contains(row, column))
        return false;
    const Cell& cell = attributes(row, column);
    if (cell.readOnly)
        return false;
    // A drop-down without a choice list accepts any text.
    if (cell.type == CellType::DropDown && cell.choices)
        return std::find(cell.choices->begin(), cell.choices->end(), text) != cell.choices->end();
    return true;
}

Colour CellTable::background(int row, int column) const {
    const Row r = rowAt(row, column);
    return r.cells ? cellsOf(r)[column].background : prototypeOf(column).background;
}

Cell& CellTable::mutableCell(int row, int column) {
    rowAt(row, column);
    return materialize(row)[column];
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
    // An unchanged colour neither materializes a lazy row nor notifies.
    if (background(row, column) == colour)
        return;
    mutableCell(row, column).background = colour;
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
    // For example, with 10 rows setRowCount(7) removes rows 7 to 9; growing appends rows at the
    // end.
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
    // New rows own their cells at once, so they never read lazy texts or numbers.
    std::vector<std::uint32_t> inserted(static_cast<std::size_t>(count));
    for (std::uint32_t& cells : inserted)
        cells = storeCells(blankCells(m_columns)); // default cells, not the prototype's
    m_rows.insert(static_cast<std::size_t>(row), inserted);
    // A focus at or below the insertion point moves down with its row: focus 5 with two rows
    // inserted at 5 becomes 7.
    if (m_focusRow >= row)
        m_focusRow += count;
    if (m_observer)
        m_observer->rowsInserted(row, count);
}

void CellTable::removeRows(int row, int count) {
    if (row < 0 || row >= rowCount())
        return;
    // The count is cut at the table's end, so removeRows(7, 5) on 10 rows removes 3.
    if (row + count > rowCount())
        count = rowCount() - row;
    if (count <= 0)
        return;
    if (m_observer)
        m_observer->rowsAboutToBeRemoved(row, count);
    std::vector<std::uint32_t> freed;
    m_rows.erase(static_cast<std::size_t>(row), static_cast<std::size_t>(count), freed);
    for (const std::uint32_t cells : freed) {
        // Freed indexes are kept for reuse by storeCells(); the handles of the remaining rows stay
        // valid.
        m_cells[cells - 1].reset();
        m_freeCells.push_back(cells - 1);
    }
    if (m_focusRow >= row + count)
        m_focusRow -= count; // the focused row moved up
    else if (m_focusRow >= rowCount())
        m_focusRow = rowCount() - 1;
    if (m_observer)
        m_observer->rowsRemoved(row, count);
}

void CellTable::reset(int rows, const std::vector<Cell>& prototype, LazyRows lazy) {
    if (m_observer)
        m_observer->aboutToReset();
    m_prototype = prototype;
    m_lazy = std::move(lazy);
    m_lazyColumnOf.assign(static_cast<std::size_t>(m_columns), -1);
    std::size_t sources = 0;
    for (std::size_t i = 0; i < m_lazy.columns.size(); ++i) {
        const int column = m_lazy.columns[i].column;
        // A lazy column is skipped when it lies outside the table or has no bytes or spans. If two
        // entries name one column, the later one wins. `sources` is the longest span list among
        // the entries kept.
        if (column < 0 || column >= m_columns || !m_lazy.bytes || !m_lazy.columns[i].spans)
            continue;
        m_lazyColumnOf[static_cast<std::size_t>(column)] = static_cast<int>(i);
        sources = std::max(sources, m_lazy.columns[i].spans->size());
    }

    // All materialized rows are dropped here, ending every earlier cell reference and handle.
    m_cells.clear();
    m_freeCells.clear();
    m_rows.reset(static_cast<std::size_t>(std::max(rows, 0)),
                 static_cast<std::size_t>(std::max(m_lazy.firstRow, 0)), sources);
    m_focusRow = -1;
    m_focusColumn = -1;
    if (m_observer)
        m_observer->reset();
}

void CellTable::fillColumn(int column, int firstRow, int lastRow,
                           const std::function<std::string(int)>& textOf) {
    if (firstRow < 0 || column < 0 || column >= m_columns)
        return;
    // lastRow is cut to the last row; an empty range changes nothing and sends no notification.
    lastRow = std::min(lastRow, rowCount() - 1);
    if (lastRow < firstRow)
        return;
    // Every row in the range is materialized, whether it was lazy or not.
    for (int row = firstRow; row <= lastRow; ++row)
        materialize(row)[column].text = textOf(row);
    if (m_observer)
        m_observer->cellsChanged(firstRow, lastRow, column, column);
}

void CellTable::numberRows(int column, int firstRow, int lastRow) {
    if (firstRow < 0 || column < 0 || column >= m_columns)
        return;
    lastRow = std::min(lastRow, rowCount() - 1);
    if (lastRow < firstRow)
        return;
    for (int row = firstRow; row <= lastRow; ++row) {
        // A lazy row shows its number already.
        if (m_rows.at(static_cast<std::size_t>(row)).cells || !showsNumber(row, column))
            materialize(row)[column].text = std::to_string(row);
    }
    if (m_observer)
        m_observer->cellsChanged(firstRow, lastRow, column, column);
}

void CellTable::assignText(int row, int column, std::string_view text) {
    // An unchanged text leaves a lazy row lazy.
    if (CellTable::text(row, column) == text)
        return;
    std::string copy(text); // `text` may live in the cell about to be written
    materialize(row)[column].text = std::move(copy);
}

std::string CellTable::shiftTextsDown(int column, int fromRow) {
    const int last = rowCount() - 1;
    if (!contains(fromRow, column))
        return {};
    std::string dropped(text(last, column));
    // Rows are rewritten from the bottom up, so each one reads its upper neighbour before that
    // neighbour is overwritten. If rows 3 to 5 are the last rows and hold A, B, C, then fromRow 3
    // gives empty, A, B, and C is returned.
    for (int row = last; row > fromRow; --row)
        assignText(row, column, text(row - 1, column));
    assignText(fromRow, column, {});
    if (m_observer)
        m_observer->cellsChanged(fromRow, last, column, column);
    return dropped;
}

std::string CellTable::shiftTextsUp(int column, int fromRow) {
    const int last = rowCount() - 1;
    if (!contains(fromRow, column))
        return {};
    std::string removed(text(fromRow, column));
    // Top down, the mirror of shiftTextsDown(): A, B, C from fromRow become B, C, empty, and A is
    // returned.
    for (int row = fromRow; row < last; ++row)
        assignText(row, column, text(row + 1, column));
    assignText(last, column, {});
    if (m_observer)
        m_observer->cellsChanged(fromRow, last, column, column);
    return removed;
}

void CellTable::setFocus(int row, int column) {
    // A focus outside the table is ignored: the old focus stays and no notification is sent.
    if (!contains(row, column))
        return;
    m_focusRow = row;
    m_focusColumn = column;
    if (m_observer)
        m_observer->focusChanged(row, column);
}

} // namespace quendal

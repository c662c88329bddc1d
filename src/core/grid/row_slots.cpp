/*
 * Maps each row of a table to a lazy source index and a cells handle, in one of two forms. In the
 * ordered form, rows are computed from count, firstRow and sources, and only the rows holding
 * cells are recorded, in a bitmap plus a hash map. In the explicit form, a vector holds one Slot
 * per row. reset returns to the ordered form. setCells, insert and erase keep it while rows change
 * only at the end and few rows hold cells; otherwise they call makeExplicit, which converts once
 * and stays explicit until the next reset. erase hands back the removed rows' cell handles in
 * `freed`.
 */
#include "grid/row_slots.h"

#include <algorithm>

namespace quendal {

void RowSlots::reset(std::size_t count, std::size_t firstRow, std::size_t sources) {
    m_ordered = true;
    m_count = count;
    m_firstRow = firstRow;
    // Sources are clamped to the rows that exist: count 10, firstRow 3, sources 20 gives 7. A
    // firstRow at or past count gives none.
    m_sources = firstRow < count ? std::min(sources, count - firstRow) : 0;
    // One bit per row, rounded up to whole 64-bit words, all clear.
    m_hasCells.assign((count + 63) / 64, 0);
    m_cellsOf.clear();
    m_slots.clear();
}

void RowSlots::setCells(std::size_t row, std::uint32_t cells) {
    if (!m_ordered) {
        // In explicit form the row's own slot is written; the row must be below size().
        m_slots[row].cells = cells;
        return;
    }
    // Once an eighth of the rows hold cells (a parameter or register set
    // fills every row), one slot per row takes about the room the map's nodes
    // take, and a row is then found without hashing.
    if ((m_cellsOf.size() + 1) * 8 > m_count && m_cellsOf.find(row) == m_cellsOf.end()) {
        // With 80 rows the map may hold ten rows (10 * 8 = 80 is not > 80); the eleventh new row
        // switches to explicit form. A row already in the map is updated in place and never
        // triggers the switch.
        makeExplicit();
        m_slots[row].cells = cells;
        return;
    }
    m_hasCells[row / 64] |= std::uint64_t{1} << (row % 64);
    m_cellsOf[row] = cells;
}

void RowSlots::makeExplicit() {
    if (!m_ordered)
        return;
    std::vector<Slot> slots(m_count);
    // Rows outside firstRow to firstRow + sources - 1 keep NoSource.
    for (std::size_t i = 0; i < m_sources && m_firstRow + i < m_count; ++i)
        slots[m_firstRow + i].source = static_cast<std::uint32_t>(i);
    for (const auto& [row, cells] : m_cellsOf)
        slots[row].cells = cells;
    m_slots = std::move(slots);
    // The explicit form stays until the next reset; bitmap and map are emptied so that no stale
    // entry remains.
    m_ordered = false;
    m_hasCells.clear();
    m_cellsOf.clear();
}

void RowSlots::insert(std::size_t row, const std::vector<std::uint32_t>& cells) {
    if (m_ordered && row == m_count) { // appending keeps the order
        // m_count grows before setCells runs, so a switch to explicit form inside the loop sizes
        // m_slots to include the appended rows. The new rows get no source because m_sources is
        // unchanged.
        m_count += cells.size();
        m_hasCells.resize((m_count + 63) / 64, 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            setCells(row + i, cells[i]);
        return;
    }
    // The inserted slots keep NoSource; `row` may be at most size().
    makeExplicit();
    std::vector<Slot> inserted(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        inserted[i].cells = cells[i];
    m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(row), inserted.begin(),
                   inserted.end());
}

void RowSlots::erase(std::size_t row, std::size_t count, std::vector<std::uint32_t>& freed) {
    if (m_ordered && row + count == m_count) { // cutting the end keeps the order
        for (std::size_t r = row; r < m_count; ++r)
            if (const std::uint32_t cells = at(r).cells) {
                freed.push_back(cells);
                m_cellsOf.erase(r);
            }
        m_count = row;
        // Sources past the new end are dropped, as in reset.
        m_sources = m_firstRow < m_count ? std::min(m_sources, m_count - m_firstRow) : 0;
        m_hasCells.resize((m_count + 63) / 64);
        // Bits of removed rows in the kept last word are cleared here; the loop above only erased
        // their map entries. Left set, a later append would mark rows that are absent from
        // m_cellsOf, and at() would throw. Cutting to 70 rows keeps bits 0 to 5 of word 1.
        if (m_count % 64 != 0 && !m_hasCells.empty())
            m_hasCells.back() &= (std::uint64_t{1} << (m_count % 64)) - 1;
        return;
    }
    makeExplicit();
    const auto first = m_slots.begin() + static_cast<std::ptrdiff_t>(row);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    for (auto slot = first; slot != last; ++slot)
        if (slot->cells)
            freed.push_back(slot->cells);
    // Rows after the removed ones shift down by count.
    m_slots.erase(first, last);
}

} // namespace quendal

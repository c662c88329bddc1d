#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace quendal {

// What a CellTable knows of each row: where a lazy row's texts are (its
// source, an index into the lazy columns' spans) and where a materialized
// row's cells are. Right after a reset the rows are their sources in order,
// so nothing is stored per row until rows are inserted or removed: a large
// program opens without a pass over its rows.
class RowSlots {
public:
    static constexpr std::uint32_t NoSource = std::numeric_limits<std::uint32_t>::max();

    struct Slot {
        std::uint32_t source = NoSource;
        std::uint32_t cells = 0; // 1 + index of the row's cells; 0 while lazy
    };

    // `count` rows; rows firstRow.. firstRow+sources-1 have sources 0.. in order.
    void reset(std::size_t count, std::size_t firstRow, std::size_t sources);
    std::size_t size() const { return m_ordered ? m_count : m_slots.size(); }
    Slot at(std::size_t row) const {
        if (!m_ordered)
            return m_slots[row];
        Slot slot;
        if (row - m_firstRow < m_sources && row >= m_firstRow)
            slot.source = static_cast<std::uint32_t>(row - m_firstRow);
        if ((m_hasCells[row / 64] >> (row % 64)) & 1)
            slot.cells = m_cellsOf.at(row);
        return slot;
    }
    void setCells(std::size_t row, std::uint32_t cells);
    // Inserts rows whose cells are already stored.
    void insert(std::size_t row, const std::vector<std::uint32_t>& cells);
    // Removes rows; appends the cells they had to `freed`.
    void erase(std::size_t row, std::size_t count, std::vector<std::uint32_t>& freed);

private:
    void makeExplicit();

    // Ordered: the rows follow from m_count, m_firstRow and m_sources; the
    // few materialized ones are marked in m_hasCells and found in m_cellsOf.
    bool m_ordered = true;
    std::size_t m_count = 0;
    std::size_t m_firstRow = 0;
    std::size_t m_sources = 0;
    std::vector<std::uint64_t> m_hasCells;
    std::unordered_map<std::size_t, std::uint32_t> m_cellsOf;
    // Explicit: one slot per row.
    std::vector<Slot> m_slots;
};

} // namespace quendal

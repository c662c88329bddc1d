/*
 * Checks RowSlots against PlainSlots, a vector with one slot per row that is edited the obvious
 * way. Seeded random edits run on both, and every row's source and cells are compared after each
 * step. Erases also compare the nonzero cell values each side hands back. Fixed seeds make each
 * run replay the same edits, so a failing step number always points at the same state.
 */
#include "grid/row_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace quendal {
namespace {

// One slot per row, kept the plain way: what RowSlots must answer whether it
// keeps its rows in order with a few cells in a map, or one slot per row.
struct PlainSlots {
    std::vector<RowSlots::Slot> slots;

    // Rows from firstRow onward get sources 0, 1, 2 and so on until the sources or the rows run
    // out. For example, reset(300, 1, 290) gives rows 1 to 290 sources 0 to 289 and leaves row 0
    // and rows 291 to 299 as default slots.
    void reset(std::size_t count, std::size_t firstRow, std::size_t sources) {
        slots.assign(count, {});
        for (std::size_t i = 0; i < sources && firstRow + i < count; ++i)
            slots[firstRow + i].source = static_cast<std::uint32_t>(i);
    }
    // Each inserted row carries NoSource and one of the given cell values, so inserting {7, 8} at
    // row 3 moves the old row 3 to row 5.
    void insert(std::size_t row, const std::vector<std::uint32_t>& cells) {
        std::vector<RowSlots::Slot> inserted;
        for (const auto c : cells)
            inserted.push_back({RowSlots::NoSource, c});
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(row), inserted.begin(),
                     inserted.end());
    }
    // Returns only the nonzero cell values of the erased rows, in row order; a cells value of 0
    // counts as no cells.
    std::vector<std::uint32_t> erase(std::size_t row, std::size_t count) {
        std::vector<std::uint32_t> freed;
        for (std::size_t r = row; r < row + count; ++r)
            if (slots[r].cells)
                freed.push_back(slots[r].cells);
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(row),
                    slots.begin() + static_cast<std::ptrdiff_t>(row + count));
        return freed;
    }
};

void expectSame(const RowSlots& slots, const PlainSlots& plain, int step) {
    // The size check is fatal so the row loop never indexes past the shorter side.
    ASSERT_EQ(slots.size(), plain.slots.size()) << "step " << step;
    for (std::size_t r = 0; r < plain.slots.size(); ++r) {
        EXPECT_EQ(slots.at(r).source, plain.slots[r].source) << "step " << step << " row " << r;
        EXPECT_EQ(slots.at(r).cells, plain.slots[r].cells) << "step " << step << " row " << r;
    }
}

// Random edits as an editor makes them: cells written into rows (a few, as
// when scrolling a large program, or most of them, as a parameter set does),
// rows appended and cut at the end (which keep the rows in order) and
// inserted and removed inside.
TEST(RowSlots, AnswersLikeOneSlotPerRowThroughRandomEdits) {
    struct Edits {
        const char* name;
        // randomStart seeds the generator so each run replays the same edits; writesPerStep
        // decides whether few or most rows end up holding cells.
        unsigned randomStart;
        std::size_t writesPerStep;
    };
    const Edits runs[] = {{"few rows written", 1, 1},
                          {"few rows written, other edits", 2, 1},
                          {"most rows written", 3, 12},
                          {"most rows written, other edits", 4, 12}};
    for (const Edits& run : runs) {
        SCOPED_TRACE(run.name);
        std::mt19937 random(run.randomStart);
        // Gives 0 for n == 0 instead of building the empty range 0 to n − 1.
        const auto below = [&](std::size_t n) {
            return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        const std::size_t writesPerStep = run.writesPerStep;
        RowSlots slots;
        PlainSlots plain;
        slots.reset(300, 1, 290);
        plain.reset(300, 1, 290);
        // Starts at 1 and only grows, so every written cell is nonzero and unique and the freed
        // lists show exactly which rows an erase took.
        std::uint32_t nextCells = 1;
        for (int step = 0; step < 300; ++step) {
            const std::size_t size = plain.slots.size();
            // Two of the six cases write cells, so writes come in about one step in three; cases 4
            // and 5 act only when below(8) also gives 0, which keeps the rows in order most of the
            // time.
            switch (below(6)) {
            case 0:
            case 1:
                for (std::size_t i = 0; i < writesPerStep && size > 0; ++i) {
                    const std::size_t row = below(size);
                    slots.setCells(row, nextCells);
                    plain.slots[row].cells = nextCells++;
                }
                break;
            case 2: { // append
                std::vector<std::uint32_t> cells(1 + below(3));
                for (auto& c : cells)
                    c = nextCells++;
                slots.insert(size, cells);
                plain.insert(size, cells);
                break;
            }
            case 3: { // cut the end
                // Between 0 and 3 rows but never more than exist, so size − count can't wrap; with
                // count 0 nothing is erased and both freed lists stay empty.
                const std::size_t count = std::min<std::size_t>(size, below(4));
                std::vector<std::uint32_t> freed;
                slots.erase(size - count, count, freed);
                auto expected = plain.erase(size - count, count);
                // RowSlots may report freed cells in another order, so both lists are sorted
                // before they are compared.
                std::sort(freed.begin(), freed.end());
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(freed, expected) << "step " << step;
                break;
            }
            case 4:
                if (below(8) == 0) { // rows inserted inside end the ordered form
                    const std::size_t row = below(size + 1);
                    slots.insert(row, {nextCells});
                    plain.insert(row, {nextCells++});
                }
                break;
            case 5:
                if (below(8) == 0 && size > 2) {
                    // Starting at most at size − 3 keeps both erased rows inside the grid.
                    const std::size_t row = below(size - 2);
                    std::vector<std::uint32_t> freed;
                    slots.erase(row, 2, freed);
                    auto expected = plain.erase(row, 2);
                    std::sort(freed.begin(), freed.end());
                    std::sort(expected.begin(), expected.end());
                    EXPECT_EQ(freed, expected) << "step " << step;
                }
                break;
            }
            expectSame(slots, plain, step);
            // Stops at the first failing step, since every later comparison would fail from the
            // same divergence.
            if (HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace quendal

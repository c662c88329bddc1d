#include "grid/cell_table.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

std::vector<std::string> column(const CellTable& t, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < t.rowCount(); ++r)
        out.emplace_back(t.text(r, c));
    return out;
}

TEST(CellTable, ShiftsTextsOfOneColumnWithinTheRows) {
    CellTable t(4, 2);
    t.fillColumn(1, 0, 3, [](int r) { return "c" + std::to_string(r); });
    EXPECT_EQ(t.shiftTextsDown(1, 1), "c3");
    EXPECT_EQ(column(t, 1), (std::vector<std::string>{"c0", "", "c1", "c2"}));
    EXPECT_EQ(t.shiftTextsUp(1, 2), "c1");
    EXPECT_EQ(column(t, 1), (std::vector<std::string>{"c0", "", "c2", ""}));
    EXPECT_EQ(t.rowCount(), 4);
}

TEST(CellTable, FocusFollowsInsertedAndRemovedRows) {
    CellTable t(5, 3);
    t.setFocus(3, 1);
    t.insertRows(1, 2);
    EXPECT_EQ(t.focusRow(), 5);
    t.removeRows(4, 3);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.focusRow(), 3);
    t.setFocus(9, 1); // outside: ignored
    EXPECT_EQ(t.focusRow(), 3);
}

TEST(CellTable, OutOfRangeAccessThrowsInsteadOfReadingPastTheEnd) {
    CellTable t(2, 2);
    EXPECT_THROW(t.cell(2, 0), std::out_of_range);
    EXPECT_THROW(t.setText(0, -1, "x"), std::out_of_range);
    t.removeRows(5); // nothing there: no effect
    EXPECT_EQ(t.rowCount(), 2);
}

} // namespace
} // namespace quendal

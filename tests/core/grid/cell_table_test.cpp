/*
 * Checks CellTable's row and column operations, its acceptance rules and bounds checks, and above
 * all that rows held lazily as spans into one shared byte buffer act like rows written cell by
 * cell. lazyTable and eagerTable build the same four data rows in these two ways from kTexts and
 * prototype, and expectSameCells compares them through every read path. The lazy-row test applies
 * a list of edits to both tables and compares them after each one. The last tests pin which reads
 * leave a lazy row lazy, and that references and string views into cells stay valid when rows are
 * inserted or removed.
 */
#include "grid/cell_table.h"
#include "grid/sparse_spans.h"

#include <gtest/gtest.h>

#include <memory>

namespace quendal {
namespace {

// Collects column c from top to bottom, so a whole column compares in one expectation.
std::vector<std::string> column(const CellTable& t, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < t.rowCount(); ++r)
        out.emplace_back(t.text(r, c));
    return out;
}

TEST(CellTable, ShiftsTextsOfOneColumnWithinTheRows) {
    CellTable t(4, 2);
    // Fills rows 0 to 3 of column 1 with c0 to c3; the results below show that both ends of the
    // range are included.
    t.fillColumn(1, 0, 3, [](int r) { return "c" + std::to_string(r); });
    // Shifting down from row 1 of column 1 leaves row 1 blank, moves c1 and c2 down one row and
    // returns c3, which falls off the last row.
    EXPECT_EQ(t.shiftTextsDown(1, 1), "c3");
    EXPECT_EQ(column(t, 1), (std::vector<std::string>{"c0", "", "c1", "c2"}));
    // Shifting up at row 2 returns c1, moves c2 up and blanks the last row; the row count stays at
    // 4.
    EXPECT_EQ(t.shiftTextsUp(1, 2), "c1");
    EXPECT_EQ(column(t, 1), (std::vector<std::string>{"c0", "", "c2", ""}));
    EXPECT_EQ(t.rowCount(), 4);
}

TEST(CellTable, FocusFollowsInsertedAndRemovedRows) {
    CellTable t(5, 3);
    t.setFocus(3, 1);
    // Two rows inserted at 1 push the focus from row 3 to row 5.
    t.insertRows(1, 2);
    EXPECT_EQ(t.focusRow(), 5);
    // Removing rows 4 to 6 deletes the focused row 5, and focus ends on row 3, the last of the
    // four rows left.
    t.removeRows(4, 3);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.focusRow(), 3);
    t.setFocus(9, 1); // outside: ignored
    EXPECT_EQ(t.focusRow(), 3);
    // Rows removed above the focus move it up with its row.
    t.insertRows(4, 3);
    t.setText(3, 2, "focused");
    // Trace: focus row 3 minus the two removed rows gives row 1, and the text written there moves
    // with it.
    t.removeRows(1, 2);
    EXPECT_EQ(t.focusRow(), 1);
    EXPECT_EQ(t.text(t.focusRow(), 2), "focused");
}

// What a paste or a cut may write: never into a read-only cell, and into a
// drop-down only one of its choices.
TEST(CellTable, AcceptsOnlyTextsTheCellMayHold) {
    CellTable t(2, 4);
    // Column 1 is read-only, column 2 a drop-down limited to 4000 and 8000, column 3 multi-line,
    // and column 0 keeps the defaults.
    t.setReadOnly(1, 1, true);
    t.setType(1, 2, CellType::DropDown);
    t.setChoices(
        1, 2, std::make_shared<std::vector<std::string>>(std::vector<std::string>{"4000", "8000"}));
    t.setType(1, 3, CellType::MultiLine);
    // An empty text is refused by both the read-only cell and the drop-down, and the multi-line
    // cell takes a CRLF break.
    struct Case {
        int column;
        std::string text;
        bool accepted;
    } cases[] = {
        {0, "anything", true}, {1, "anything", false}, {1, "", false},      {2, "8000", true},
        {2, "9999", false},    {2, "", false},         {3, "a\r\nb", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.accepts(1, c.column, c.text), c.accepted) << c.column << " " << c.text;
    // A row past the end gives false instead of throwing, unlike cell() and setText() below.
    EXPECT_FALSE(t.accepts(5, 0, "x")); // outside the table
}

TEST(CellTable, OutOfRangeAccessThrowsInsteadOfReadingPastTheEnd) {
    CellTable t(2, 2);
    // Row 2 is one past the last row of a two-row table.
    EXPECT_THROW(t.cell(2, 0), std::out_of_range);
    EXPECT_THROW(t.setText(0, -1, "x"), std::out_of_range);
    t.removeRows(5); // nothing there: no effect
    EXPECT_EQ(t.rowCount(), 2);
}

// Rows 1..4 of a 3-column table: column 0 numbered, columns 1 and 2 with
// texts; either kept in one shared buffer (lazy) or written cell by cell.
const std::vector<std::string> kTexts = {"G1 X5",    "c one",    "",   "",
                                         "M30 long", "c\r\ntwo", "G2", ""};

// Data rows must compare equal, so a lazy row's empty span has to read as "" just as an explicitly
// written empty text does, never as the comment column's prototype text.
std::vector<Cell> prototype() {
    Cell number;
    number.background = Colour::buttonFace();
    number.readOnly = true;
    Cell program;
    program.format.ellipsis = true;
    Cell comment;
    comment.type = CellType::MultiLine;
    comment.text = "prototype text";
    return {number, program, comment};
}

CellTable lazyTable() {
    // Each text is appended followed by "|" and recorded as an offset and length: "G1 X5" at 0
    // with length 5, "c one" at 6, the two empty texts at 12 and 13 with length 0, and "M30 long"
    // at 14.
    auto bytes = std::make_shared<std::string>();
    LazyRows lazy;
    lazy.firstRow = 1;
    lazy.numberColumn = 0;
    std::vector<SparseSpans::Entry> columns[2];
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        // i / 2 is the data row counted from firstRow, and i % 2 picks the list, so even indices
        // go to column 1 and odd ones to column 2.
        const auto source = static_cast<std::uint32_t>(i / 2);
        columns[i % 2].push_back({source,
                                  {static_cast<std::uint32_t>(bytes->size()),
                                   static_cast<std::uint32_t>(kTexts[i].size())}});
        *bytes += kTexts[i] + "|";
    }
    // Number of sources per column; with eight texts both are 4.
    const std::size_t sources[2] = {(kTexts.size() + 1) / 2, kTexts.size() / 2};
    for (int c = 0; c < 2; ++c)
        lazy.columns.push_back(
            {c + 1, std::make_shared<SparseSpans>(sources[c], std::move(columns[c]))});
    lazy.bytes = std::move(bytes);
    CellTable t(2, 3);
    // Five rows, of which rows 1 to 4 are lazy because firstRow is 1.
    t.reset(5, prototype(), std::move(lazy));
    return t;
}

CellTable eagerTable() {
    CellTable t(2, 3);
    t.reset(5, prototype());
    // Writes the numbers 1 to 4 into column 0, which lazy rows take from their position instead.
    t.numberRows(0, 1, 4);
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        t.setText(static_cast<int>(i / 2) + 1, static_cast<int>(i % 2) + 1, kTexts[i]);
    return t;
}

void expectSameCells(const CellTable& lazy, const CellTable& eager, const std::string& step) {
    ASSERT_EQ(lazy.rowCount(), eager.rowCount()) << step;
    for (int r = 0; r < eager.rowCount(); ++r)
        for (int c = 0; c < eager.columnCount(); ++c) {
            const std::string where = step + " at " + std::to_string(r) + "," + std::to_string(c);
            // text() and background() first: they read a lazy row as it is.
            EXPECT_EQ(lazy.text(r, c), eager.text(r, c)) << where;
            EXPECT_EQ(lazy.background(r, c), eager.background(r, c)) << where;
            EXPECT_EQ(lazy.shownText(r, c), eager.text(r, c)) << where;
            const Cell& shown = lazy.attributes(r, c);
            EXPECT_EQ(shown.format, eager.cell(r, c).format) << where;
            EXPECT_EQ(shown.type, eager.cell(r, c).type) << where;
            EXPECT_EQ(shown.readOnly, eager.cell(r, c).readOnly) << where;
            // cell() comes last because it turns a lazy row into a written one, after which the
            // reads above would no longer test the lazy path.
            const Cell& a = lazy.cell(r, c);
            const Cell& b = eager.cell(r, c);
            EXPECT_EQ(a.text, b.text) << where;
            EXPECT_EQ(a.format, b.format) << where;
            EXPECT_EQ(a.type, b.type) << where;
            EXPECT_EQ(a.readOnly, b.readOnly) << where;
        }
}

TEST(CellTable, LazyRowsBehaveLikeRowsWrittenCellByCell) {
    struct Step {
        const char* name;
        std::function<void(CellTable&)> apply;
    };
    // Row operations renumber afterwards, as an editor does.
    const Step steps[] = {
        {"nothing", [](CellTable&) {}},
        {"write a program text", [](CellTable& t) { t.setText(2, 1, "edited"); }},
        {"mark a background",
         [](CellTable& t) { t.setBackground(3, 1, Colour::fromRgb(1, 2, 3)); }},
        {"same background again", [](CellTable& t) { t.setBackground(4, 1, Colour::window()); }},
        {"append by row count",
         [](CellTable& t) {
             t.setRowCount(7);
             t.numberRows(0, 1, 6);
         }},
        {"cut the end", [](CellTable& t) { t.setRowCount(6); }},
        {"cut into the lazy rows, then append",
         [](CellTable& t) {
             // Cutting to 4 rows drops lazy row 4, so growing back to 6 must give blank rows in
             // both tables, not "G2" again.
             t.setRowCount(4);
             t.setRowCount(6);
             t.numberRows(0, 1, 5);
         }},
        {"insert rows inside",
         [](CellTable& t) {
             t.insertRows(2, 2);
             t.numberRows(0, 2, t.rowCount() - 1);
         }},
        {"shift comments down", [](CellTable& t) { t.shiftTextsDown(2, 1); }},
        {"shift comments up", [](CellTable& t) { t.shiftTextsUp(2, 2); }},
        {"remove rows across lazy and written ones",
         [](CellTable& t) {
             t.removeRows(1, 3);
             t.numberRows(0, 1, t.rowCount() - 1);
         }},
        {"append again",
         [](CellTable& t) {
             t.setRowCount(9);
             t.numberRows(0, 1, 8);
         }},
        {"fill a column",
         [](CellTable& t) {
             t.fillColumn(1, 1, 3, [](int r) { return "f" + std::to_string(r); });
         }},
        {"whole cell",
         [](CellTable& t) {
             t.setCell(5, 2, Cell{"set", {}, Colour::window(), CellType::SingleLine, true, {}});
         }},
        {"shrink", [](CellTable& t) { t.setRowCount(2); }},
    };
    // Both tables keep every step, so each comparison covers the effect of all steps so far.
    CellTable lazy = lazyTable();
    CellTable eager = eagerTable();
    for (const Step& step : steps) {
        step.apply(lazy);
        step.apply(eager);
        expectSameCells(lazy, eager, step.name);
        // A fresh lazy table reaches the same state without cell() having materialized rows first.
        CellTable untouched = lazyTable();
        CellTable reference = eagerTable();
        // Replays the steps on fresh tables up to and including the current one; the address check
        // stops right after it.
        for (const Step& s : steps) {
            s.apply(untouched);
            s.apply(reference);
            if (&s == &step)
                break;
        }
        // Only text() is compared here, so the fresh lazy rows are never forced through cell().
        for (int r = 0; r < reference.rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(untouched.text(r, c), reference.text(r, c))
                    << step.name << " " << r << "," << c;
    }
}

TEST(CellTable, LazyRowsShowTheirCurrentNumber) {
    CellTable t = lazyTable();
    // Rows written out so far, to show that the reads below add none.
    const std::size_t held = t.materializedRowCount();
    EXPECT_EQ(t.shownText(3, 0), "3");
    EXPECT_TRUE(t.attributes(3, 0).readOnly);
    EXPECT_TRUE(t.attributes(3, 1).format.ellipsis);
    EXPECT_EQ(t.materializedRowCount(), held) << "showing a row leaves it lazy";
    EXPECT_EQ(t.text(3, 0), "3");
    // Removing row 1 moves the lazy row that was row 2 up to row 1, and its number follows its new
    // position.
    t.removeRows(1);
    EXPECT_EQ(t.text(1, 0), "1") << "a row that was never written shows where it is";
    EXPECT_EQ(t.text(0, 0), "") << "rows before the first lazy row are not numbered";
    t.insertRows(1);
    EXPECT_EQ(t.text(1, 0), "") << "an inserted row is blank until numbered";
    t.numberRows(0, 1, t.rowCount() - 1);
    EXPECT_EQ(t.text(1, 0), "1");
    EXPECT_EQ(t.text(4, 0), "4");
}

TEST(CellTable, ReferencesAndTextsStayValidWhileOtherRowsChange) {
    CellTable t = lazyTable();
    // Row 2 column 1 holds an empty text in kTexts; the reference is checked after the rows around
    // it move.
    const Cell& program = t.cell(2, 1);
    t.setText(3, 2, "written");
    const std::string_view comment = t.text(3, 2);  // a written row's text
    const std::string_view lazyText = t.text(4, 1); // still in the shared buffer
    // Fifty rows inserted at 0 push rows 2, 3 and 4 to 52, 53 and 54, and removing ten brings them
    // to 42, 43 and 44.
    t.insertRows(0, 50);
    for (int r = 0; r < 50; ++r)
        t.setText(r, 1, std::string(40, 'x')); // many materialized rows move the storage
    t.removeRows(0, 10);
    // cell() writes out row 44, the row lazyText was read from, and the view must still read "G2"
    // afterwards.
    t.cell(44, 2);
    // The same address shows that a written cell's storage does not move when rows are inserted or
    // removed around it.
    EXPECT_EQ(&t.cell(42, 1), &program);
    EXPECT_EQ(program.text, "");
    EXPECT_EQ(comment, "written");
    // The same data pointer shows that the row moves did not copy or reallocate the written text.
    EXPECT_EQ(comment.data(), t.text(43, 2).data());
    EXPECT_EQ(lazyText, "G2");
    EXPECT_EQ(t.text(44, 1), "G2");
}

} // namespace
} // namespace quendal

/*
 * Exercises TextSearch, which walks a grid's cells from a stored position, reports each hit
 * through the grid control's edit row, column and selection, and shows one information message
 * when a search runs past the last hit before it starts again at row 1. Each test starts from a
 * document opened in a view that fills the grid. TextSearch keeps its position, last hit and
 * history between calls, so the order of search, searchTextEdited, replace and reset calls decides
 * every expected result. Replace rewrites the current hit and then moves to the next one, and
 * those edits can be undone through the view.
 */
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/quendal_comm_doc.h"
#include "documents/quendal_comm_view.h"
#include "documents/text_search.h"
#include "grid/cell_table.h"
#include "recording_grid_control.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

class Search : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected hits below put "G1 X1 X2" in row 1 column 1, "move X" in row 2 column 2 and
        // "X3" in row 3 column 1.
        doc.loadText("G1 X1 X2\r\nM30\r\nX3\r\n$2,1\r\nmove X\r\n");
        // attach takes the view, so the view must exist first, and openFromDocument runs only once
        // control and view are linked.
        view = std::make_unique<CQuendalCommView>(doc, grid, control, op, ControllerType::Vkl);
        control.attach(view.get());
        view->openFromDocument();
    }
    // Row, column and selection start of the next hit, or {-1,-1,-1} at the end.
    std::tuple<int, int, int> next(const std::string& text) {
        // On a miss the control's fields are not read, so a position left over from an earlier hit
        // can't pass for a new one.
        if (!search.search(text, grid, control, op))
            return {-1, -1, -1};
        return {control.editRow, control.editColumn, control.selectionStart};
    }

    CQuendalCommDoc doc;
    CellTable grid{2, 3};
    test::RecordingGridControl control{grid};
    test::ScriptedOperator op;
    std::unique_ptr<CQuendalCommView> view;
    TextSearch search;
};

using Hit = std::tuple<int, int, int>;

TEST_F(Search, VisitsEveryHitThenWrapsAfterEndOfFile) {
    // Selection start is the character index in the cell: "G1 X1 X2" has X at 3 and at 6.
    EXPECT_EQ(next("X"), Hit(1, 1, 3));
    EXPECT_EQ(control.selectionLength, 1);
    EXPECT_EQ(next("X"), Hit(1, 1, 6)) << "continues after the hit in the same cell";
    EXPECT_EQ(next("X"), Hit(2, 2, 5)) << "comment column of the next row";
    EXPECT_EQ(next("X"), Hit(3, 1, 0));
    // The end-of-file message comes only from the search that runs past the last hit, not from the
    // last hit itself.
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(next("X"), Hit(-1, -1, -1));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].text, tr(sid::EndOfFileReached));
    EXPECT_EQ(op.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(next("X"), Hit(1, 1, 3)) << "starts again in row 1";
}

TEST_F(Search, IsCaseSensitiveAndIgnoresEmptyText) {
    // "m30" misses "M30" and runs to the end, so the one message is the end-of-file notice; the
    // empty search adds neither a message nor a history entry.
    EXPECT_EQ(next("m30"), Hit(-1, -1, -1));
    EXPECT_FALSE(search.search("", grid, control, op));
    EXPECT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(search.history, (std::vector<std::string>{"m30"}));
}

TEST_F(Search, EditingTheTextStartsOverButKeepsTheColumn) {
    next("X");
    next("X");
    next("X"); // row 2, column 2
    // Trace: the search starts at row 1 column 2, which has no X, and moves on to row 2 column 2
    // at index 5.
    search.searchTextEdited();
    EXPECT_EQ(search.row, 1);
    EXPECT_EQ(search.column, 2);
    EXPECT_EQ(search.resumePosition, -1);
    EXPECT_FALSE(search.found);
    EXPECT_EQ(next("X"), Hit(2, 2, 5)) << "column 1 of row 1 is skipped";
}

TEST_F(Search, ReplaceChangesTheHitAndMovesOn) {
    EXPECT_FALSE(search.replace("X", "Y", grid, control, op)) << "nothing found yet";
    next("X");
    // The X at 3 becomes Y, then the search moves on to the X at 6, which is the new hit.
    search.replace("X", "Y", grid, control, op);
    EXPECT_EQ(grid.text(1, 1), "G1 Y1 X2");
    EXPECT_EQ(Hit(control.editRow, control.editColumn, control.selectionStart), Hit(1, 1, 6));
    // Replacing the X at 6 with "YY" makes the cell one character longer.
    search.replace("X", "YY", grid, control, op);
    EXPECT_EQ(grid.text(1, 1), "G1 Y1 YY2");
    // The in-place edits that search opened are undoable like any edit.
    control.endEdit();
    while (view->canUndo())
        view->undo();
    EXPECT_EQ(grid.text(1, 1), "G1 X1 X2");
}

TEST_F(Search, FindsHitsThatFollowEachOtherDirectly) {
    // "XXX" gives three adjacent hits, and clearing row 2 column 2 removes the "move X" hit before
    // them.
    grid.setText(3, 1, "XXX");
    grid.setText(2, 2, "");
    EXPECT_EQ(next("X"), Hit(1, 1, 3));
    EXPECT_EQ(next("X"), Hit(1, 1, 6));
    EXPECT_EQ(next("X"), Hit(3, 1, 0));
    EXPECT_EQ(next("X"), Hit(3, 1, 1));
    EXPECT_EQ(next("X"), Hit(3, 1, 2));
    EXPECT_EQ(next("X"), Hit(-1, -1, -1));
}

// Each replacement is made once: the search goes on after the inserted
// text, never inside it, and a shorter one does not skip the next hit.
TEST_F(Search, ReplaceGoesOnAfterTheReplacement) {
    struct Case {
        const char* cell;
        const char* text;
        const char* replacement;
        const char* result; // after replacing every hit
    };
    // Trace "XXXX" with "XX" to "Y": the hit at 0 gives "YXX", the search resumes at 1 and finds
    // the second "XX", giving "YY".
    const Case cases[] = {
        {"X X", "X", "XX", "XX XX"},
        {"aXa", "a", "ba", "baXba"},
        {"XXX", "X", "", ""},
        {"XXXX", "XX", "Y", "YY"},
    };
    for (const Case& c : cases) {
        // reset drops the state of the previous case, and clearing the other two X cells leaves
        // every hit in row 1 column 1.
        search.reset();
        grid.setText(1, 1, c.cell);
        grid.setText(2, 2, "");
        grid.setText(3, 1, "");
        ASSERT_TRUE(search.search(c.text, grid, control, op)) << c.cell;
        int replacements = 0;
        // The cap of 10 ends the loop even if replace kept returning true; every case needs at
        // most three replacements.
        while (search.replace(c.text, c.replacement, grid, control, op) && replacements < 10)
            ++replacements;
        control.endEdit();
        EXPECT_EQ(grid.text(1, 1), c.result) << c.cell << " " << c.text;
    }
}

TEST_F(Search, ReplaceLeavesACellAlone_WhenItsTextChangedSinceTheHit) {
    int replaced = 0;
    // cellReplaced runs once per cell actually changed, so the count shows whether a replace wrote
    // anything.
    search.cellReplaced = [&] { ++replaced; };
    next("X");
    control.endEdit();
    // The cell no longer holds the text of the stored hit, so the next replace must leave it and
    // go on to the next hit.
    grid.setText(1, 1, "G1 Z1 Z2");
    search.replace("X", "Y", grid, control, op);
    EXPECT_EQ(grid.text(1, 1), "G1 Z1 Z2");
    EXPECT_EQ(replaced, 0) << "nothing was replaced";
    search.replace("X", "Y", grid, control, op); // the hit in row 2
    EXPECT_EQ(grid.text(2, 2), "move Y");
    EXPECT_EQ(replaced, 1);
}

TEST_F(Search, HistoryKeepsTwentyDistinctTextsNewestFirst) {
    // The 25 distinct texts push out t0 to t4; searching t24 again moves it to the front without a
    // second entry, so the list runs from t24 down to t5.
    for (int i = 0; i < 25; ++i)
        search.search("t" + std::to_string(i), grid, control, op);
    search.search("t24", grid, control, op);
    ASSERT_EQ(search.history.size(), 20u);
    EXPECT_EQ(search.history.front(), "t24");
    EXPECT_EQ(search.history.back(), "t5");
}

} // namespace
} // namespace quendal

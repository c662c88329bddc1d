/*
 * Exercises CQuendalCommView, the program editor that shows a CQuendalCommDoc in a CellTable, with
 * RecordingGridControl playing the grid window and ScriptedOperator collecting messages. The
 * fixture loads the text into the document, builds the view, attaches it to the control so typed
 * edits reach its begin- and end-edit handlers, and then fills the grid. Row 0 holds headers,
 * column 0 line numbers, column 1 the program and column 2 the comments. The tests cover long-line
 * marking, row insertion and deletion in both columns, undo and redo with a 50-entry history,
 * Enter, and saving with renumbered comment headers.
 */
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/quendal_comm_doc.h"
#include "documents/quendal_comm_view.h"
#include "grid/cell_table.h"
#include "recording_grid_control.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

using View = CQuendalCommView;
// kLine33 is marked as a long line, and kLine32, one byte shorter, is not.
const std::string kLine33(33, 'A');
const std::string kLine32(32, 'B');

class ProgramEditor : public ::testing::Test {
protected:
    // The view is attached before opening, so every edit made through the control from then on
    // calls back into it.
    void open(const std::string& file, ControllerType type = ControllerType::QraWra) {
        doc.loadText(file);
        view = std::make_unique<View>(doc, grid, control, op, type);
        control.attach(view.get());
        view->openFromDocument();
    }
    std::vector<std::string> columnTexts(int column) const {
        std::vector<std::string> out;
        for (int r = 1; r < grid.rowCount(); ++r)
            out.emplace_back(grid.text(r, column));
        return out;
    }
    bool numbered() const {
        // Each row's number cell must hold its own row index; a grid with only the header row
        // passes.
        for (int r = 1; r < grid.rowCount(); ++r)
            if (grid.text(r, View::NumberColumn) != std::to_string(r))
                return false;
        return true;
    }
    Colour programColour(int row) const { return grid.cell(row, View::ProgramColumn).background; }

    CQuendalCommDoc doc;
    CellTable grid{2, 3};
    test::RecordingGridControl control{grid};
    test::ScriptedOperator op;
    std::unique_ptr<View> view;
};

using Texts = std::vector<std::string>;

TEST_F(ProgramEditor, OpensWithHeadersNumbersCommentsAndFocus) {
    // StringTable is a single shared instance: the header texts are checked in English, and German
    // is set again at the end.
    StringTable::instance().setLanguage(Language::English);
    open("G1\r\nG2\r\n$2,2\r\nc1\r\nc2\r\n");
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.text(0, 0), "Lnr:");
    EXPECT_EQ(grid.text(0, 2), "Comment");
    EXPECT_TRUE(numbered());
    // The two comment lines of "$2,2" land in row 2 joined by CR LF; row 1 has no comment.
    EXPECT_EQ(columnTexts(2), (Texts{"", "c1\r\nc2"}));
    EXPECT_EQ(grid.cell(1, 2).type, CellType::MultiLine);
    EXPECT_EQ(grid.cell(1, 2).format.margin, 4);
    EXPECT_TRUE(grid.cell(2, 2).format.wordWrap);
    EXPECT_EQ(grid.focusRow(), 1);
    EXPECT_EQ(grid.focusColumn(), 1);
    EXPECT_FALSE(doc.isModified());
    StringTable::instance().setLanguage(Language::German);
}

TEST_F(ProgramEditor, EmptyDocumentShowsOneEmptyLine) {
    open("");
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(columnTexts(1), (Texts{""}));
}

TEST_F(ProgramEditor, LongLinesMarkedForTypesZeroAndTwoOnly) {
    for (ControllerType type :
         {ControllerType::QraWra, ControllerType::Vkl, ControllerType::PrqAlpha}) {
        // Each type gets its own document, grid, control and operator, and the control is never
        // attached, so only opening is exercised.
        CQuendalCommDoc d;
        d.loadText(kLine33 + "\r\n" + kLine32 + "\r\n" + kLine33 + "\r\n");
        CellTable g(2, 3);
        test::RecordingGridControl c(g);
        test::ScriptedOperator o;
        View v(d, g, c, o, type);
        v.openFromDocument();
        // Of the three types only Vkl leaves long lines unmarked; the 32-byte row 2 is not marked
        // for any of them, and two marked lines still give one warning.
        const bool marks = type != ControllerType::Vkl;
        EXPECT_EQ(g.cell(1, 1).background == View::MarkLongLine, marks);
        EXPECT_EQ(g.cell(2, 1).background, Colour::window());
        EXPECT_EQ(g.cell(3, 1).background == View::MarkLongLine, marks);
        ASSERT_EQ(o.messages.size(), marks ? 1u : 0u) << "message once, not per line";
        if (marks) {
            EXPECT_EQ(o.messages[0].text, tr(sid::LongLinesMarked));
            EXPECT_EQ(o.messages[0].icon, MessageIcon::Warning);
        }
    }
}

TEST_F(ProgramEditor, ReceivedProgramIsNotMarkedButModified) {
    // This comment section is set before opening, yet the received lines come with empty comments.
    doc.commentSection = {"$1,1", "not used for received lines"};
    view = std::make_unique<View>(doc, grid, control, op, ControllerType::QraWra);
    view->openReceived({kLine33, "M30"});
    EXPECT_EQ(columnTexts(1), (Texts{kLine33, "M30"}));
    EXPECT_EQ(programColour(1), Colour::window());
    EXPECT_TRUE(op.messages.empty());
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(columnTexts(2), (Texts{"", ""}));
}

TEST_F(ProgramEditor, EndOfEditSetsMarkAndClearsErrorColour) {
    open(kLine33 + "\r\nM30\r\n");
    control.typeInto(1, 1, kLine32);
    EXPECT_EQ(programColour(1), Colour::window());
    // Marking follows the text at the end of each edit, but the warning is not repeated.
    control.typeInto(1, 1, kLine33);
    EXPECT_EQ(programColour(1), View::MarkLongLine);
    EXPECT_EQ(op.messages.size(), 1u) << "no message at edit end";

    grid.setBackground(2, 1, View::ErrorColour);
    // Ending an edit resets the program cell to the window colour even when the text is unchanged,
    // which wipes the error colour set above.
    control.typeInto(2, 1, "M30"); // unchanged text still ends the edit
    EXPECT_EQ(programColour(2), Colour::window());
    // Newest first, each text1 holding the cell's text before that edit: at(0) is the "M30"
    // retype, at(1) the change from kLine32 to kLine33, at(2) the first edit.
    ASSERT_EQ(view->undoStack.size(), 3u);
    EXPECT_EQ(view->undoStack.at(0).kind, EditKind::CellEdited);
    EXPECT_EQ(view->undoStack.at(0).text1, "M30");
    EXPECT_EQ(view->undoStack.at(1).text1, kLine32);
}

TEST_F(ProgramEditor, DeleteRowOnTheOnlyLineDeletesNothingAndUndoAddsNothing) {
    // With one line left, deleting in either column changes nothing and records no undo step, so
    // the document stays unmodified.
    open("ONLY\r\n$1,1\r\nc\r\n");
    for (int column : {View::ProgramColumn, View::CommentColumn}) {
        grid.setFocus(1, column);
        view->deleteRow();
        EXPECT_EQ(columnTexts(1), (Texts{"ONLY"}));
        EXPECT_EQ(columnTexts(2), (Texts{"c"}));
        EXPECT_FALSE(view->canUndo());
        view->undo();
        EXPECT_EQ(columnTexts(1), (Texts{"ONLY"})) << "no copy of the line appears";
    }
    EXPECT_FALSE(doc.isModified());
}

TEST_F(ProgramEditor, UndoAndRedoOfRowDeletion) {
    open("A\r\nB\r\nC\r\n$2,1\r\nbee\r\n");
    grid.setFocus(2, 1);
    // Deleting row 2 takes its comment "bee" with it and leaves the focus on row 2, which now
    // holds "C".
    view->deleteRow();
    EXPECT_EQ(columnTexts(1), (Texts{"A", "C"}));
    EXPECT_TRUE(numbered());
    EXPECT_EQ(grid.focusRow(), 2);

    view->undo();
    EXPECT_EQ(columnTexts(1), (Texts{"A", "B", "C"}));
    EXPECT_EQ(columnTexts(2), (Texts{"", "bee", ""}));
    EXPECT_TRUE(numbered());
    EXPECT_TRUE(view->undoStack.empty());
    // Undoing a deletion puts its inverse, a RowInserted record, on the redo stack.
    ASSERT_EQ(view->redoStack.size(), 1u);
    EXPECT_EQ(view->redoStack.at(0).kind, EditKind::RowInserted);

    view->redo();
    EXPECT_EQ(columnTexts(1), (Texts{"A", "C"}));
    EXPECT_EQ(columnTexts(2), (Texts{"", ""}));
    EXPECT_EQ(view->undoStack.at(0).kind, EditKind::RowDeleted);
    view->undo();
    EXPECT_EQ(columnTexts(1), (Texts{"A", "B", "C"}));
}

TEST_F(ProgramEditor, InsertRowUndoRedo) {
    open("A\r\nB\r\n$2,1\r\nbee\r\n");
    grid.setFocus(2, 1);
    // The new row goes before the focused row, pushing "B" and its comment down, and it gets a
    // multi-line comment cell like the others.
    view->insertRow();
    EXPECT_EQ(columnTexts(1), (Texts{"A", "", "B"}));
    EXPECT_EQ(columnTexts(2), (Texts{"", "", "bee"}));
    EXPECT_TRUE(numbered());
    EXPECT_EQ(grid.focusRow(), 2);
    EXPECT_EQ(grid.cell(2, 2).type, CellType::MultiLine);
    view->undo();
    EXPECT_EQ(columnTexts(1), (Texts{"A", "B"}));
    EXPECT_EQ(columnTexts(2), (Texts{"", "bee"}));
    view->redo();
    EXPECT_EQ(columnTexts(1), (Texts{"A", "", "B"}));
}

TEST_F(ProgramEditor, CommentColumnInsertAndDeleteShiftOnlyComments) {
    open("A\r\nB\r\nC\r\n$1,1\r\nc1\r\n$2,1\r\nc2\r\n$3,1\r\nc3\r\n");
    grid.setFocus(2, 2);
    // In the comment column only comments move: c3 is pushed past the last row, and the program
    // lines stay as they are.
    view->insertRow();
    EXPECT_EQ(grid.rowCount(), 4) << "row count stays";
    EXPECT_EQ(columnTexts(2), (Texts{"c1", "", "c2"}));
    // The comment pushed out of the last row comes back with undo.
    view->undo();
    EXPECT_EQ(columnTexts(2), (Texts{"c1", "c2", "c3"}));

    grid.setFocus(1, 2);
    // Deleting a comment pulls the ones below it up and leaves the last comment cell empty.
    view->deleteRow();
    EXPECT_EQ(columnTexts(1), (Texts{"A", "B", "C"}));
    EXPECT_EQ(columnTexts(2), (Texts{"c2", "c3", ""}));
    view->undo();
    EXPECT_EQ(columnTexts(2), (Texts{"c1", "c2", "c3"}));
    view->redo();
    EXPECT_EQ(columnTexts(2), (Texts{"c2", "c3", ""}));
}

TEST_F(ProgramEditor, UndoOfCommentDeletionWhoseRowIsGoneAppendsRows) {
    open("A\r\nB\r\nC\r\n$3,1\r\nc3\r\n");
    grid.setFocus(3, 2);
    view->deleteRow(); // comment of row 3
    grid.setFocus(3, 1);
    view->deleteRow(); // row 3 itself
    grid.setFocus(2, 1);
    view->deleteRow(); // row 2
    // Clearing redo and dropping the two newest undo records leaves the comment deletion on top,
    // although row 3 no longer exists.
    view->redoStack.clear();
    view->undoStack.takeNewest(); // forget the row deletions, keep the comment one
    view->undoStack.takeNewest();
    view->undo();
    // Undo appends empty rows until row 3 exists again: the header plus three rows.
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(columnTexts(2), (Texts{"", "", "c3"}));
    EXPECT_TRUE(numbered());
}

TEST_F(ProgramEditor, HistoryHoldsFiftyEditsAndUndoWorksFiftyTimes) {
    open("E\r\n");
    // Edits run from E to E1, E1 to E2 and so on up to E51, one more than the history holds.
    for (int i = 1; i <= 51; ++i)
        control.typeInto(1, 1, "E" + std::to_string(i));
    EXPECT_EQ(view->undoStack.size(), 50u);
    EXPECT_EQ(view->undoStack.at(49).text1, "E1") << "the record of the first edit is gone";
    // Fifty undos therefore stop at E1, the text before the oldest kept record.
    for (int i = 0; i < 50; ++i)
        view->undo();
    EXPECT_FALSE(view->canUndo());
    EXPECT_EQ(grid.text(1, 1), "E1");
    view->undo(); // nothing left
    EXPECT_EQ(grid.text(1, 1), "E1");
    EXPECT_EQ(view->redoStack.size(), 50u);
    for (int i = 0; i < 50; ++i)
        view->redo();
    EXPECT_EQ(grid.text(1, 1), "E51");
}

TEST_F(ProgramEditor, UndoWhileEditingUndoesThatEdit) {
    open("A\r\n");
    // An in-place edit is begun and the text changed without ending it; undo ends the edit and
    // restores the text from before it.
    control.editCell(1, 1, 0, 0);
    grid.setText(1, 1, "typed");
    view->undo();
    EXPECT_FALSE(control.editing);
    EXPECT_EQ(grid.text(1, 1), "A");
}

TEST_F(ProgramEditor, EnterOnTheLastRowAppendsARow) {
    open("A\r\nB\r\n");
    grid.setFocus(1, 1);
    // Enter in the program column of a row that is not the last returns false, so the grid handles
    // it.
    EXPECT_FALSE(view->keyDown(View::Key::Enter)) << "passed to the grid";
    EXPECT_TRUE(doc.isModified()) << "any key marks the document";
    grid.setFocus(2, 2);
    // On the last row, here from the comment column, Enter appends a row and moves the focus to
    // its program cell without an undo record.
    EXPECT_TRUE(view->keyDown(View::Key::Enter));
    EXPECT_EQ(columnTexts(1), (Texts{"A", "B", ""}));
    EXPECT_TRUE(numbered());
    EXPECT_EQ(grid.focusRow(), 3);
    EXPECT_EQ(grid.focusColumn(), 1);
    EXPECT_TRUE(view->undoStack.empty()) << "Enter records nothing";
}

TEST_F(ProgramEditor, SavingWritesTheGridWithRenumberedComments) {
    open("A\r\nB\r\n$2,1\r\nbee\r\n");
    grid.setFocus(1, 1);
    view->insertRow();
    control.typeInto(1, 1, "NEW");
    control.typeInto(1, 2, "first\r\nsecond\r\n");
    // Row 1's two comment lines give "$1,2", since the trailing CR LF adds no third line, and
    // "bee" is renumbered to row 3 because "B" moved down.
    EXPECT_EQ(doc.contentToSave(), "NEW\r\nA\r\nB\r\n$1,2\r\nfirst\r\nsecond\r\n$3,1\r\nbee\r\n");
}

TEST_F(ProgramEditor, FontCommandChangesTheSharedFont) {
    open("A\r\n");
    view->changeFont("Mono", 120);
    EXPECT_EQ(control.fontChanges, 1);
    EXPECT_EQ(View::columnWidth(1, 1.5), 420);
}

} // namespace
} // namespace quendal

/*
 * Tests CRegisterDoc and CRegisterView on register files: one value per line, then
 * "$<row>,<count>" blocks of comment lines. RegisterEditor writes each text to a fresh temporary
 * directory under a chosen name, loads it from there, removes the directory and opens the view, so
 * the file name's extension takes part in loading. The tests check where comments land, that
 * values and comments beginning with "$" survive a save and reload, and they cover received
 * values, the row keys and the title.
 */
#include "documents/register_doc.h"
#include "documents/register_view.h"
#include "grid/cell_table.h"
#include "app/app_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quendal {
namespace {

using Key = CRegisterView::Key;

// A register file loaded from disk under `name` and opened in an editor.
struct RegisterEditor {
    CRegisterDoc doc;
    AppState state;
    CellTable grid{1, 3};
    // Declared after doc and grid, so both exist when the view is built from them.
    CRegisterView view{doc, grid};

    explicit RegisterEditor(std::string_view file, const std::string& name = "r.are") {
        char pattern[] = "/tmp/quendal-registers-XXXXXX";
        // mkdtemp fills in the XXXXXX of pattern and creates that directory.
        const std::filesystem::path dir = ::mkdtemp(pattern);
        std::ofstream(dir / name, std::ios::binary) << file;
        EXPECT_TRUE(doc.loadFile(dir / name));
        // The directory is removed before view.open, so loadFile has already read the whole file.
        std::filesystem::remove_all(dir);
        view.open(state);
    }

    bool press(Key key, int focusRow) {
        // The focus goes to column 1 of the row, and the result tells whether the view handled the
        // key.
        grid.setFocus(focusRow, 1);
        return view.handleKey(key);
    }
};

TEST(RegisterView, CommentsGoToTheRowsOfTheirHeaders) {
    RegisterEditor e("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n$3,1\r\nthird\r\n$7,1\r\nseventh\r\n");
    ASSERT_EQ(e.view.rowCount(), 8);
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(e.view.comment(row), row == 3 ? "third" : row == 7 ? "seventh" : "") << row;
    EXPECT_EQ(e.view.value(8), "8");
    // Column 0 holds the row number.
    EXPECT_EQ(e.grid.text(8, 0), "8");
}

TEST(RegisterView, MultiLineCommentIsJoinedAndSavedAsOneLine) {
    RegisterEditor e("10\r\n-20\r\n$2,2\r\nfirst \r\nsecond\r\n");
    // The two lines become one comment, and saving writes it back under a header announcing one
    // line.
    EXPECT_EQ(e.view.comment(2), "first second");
    EXPECT_EQ(e.doc.contentToSave(), "10\r\n-20\r\n$2,1\r\nfirst second\r\n");
}

// Only "$<row>,<count>" starts a comment: a comment of the operator's that
// begins with "$" comes back on its own row after saving.
TEST(RegisterView, CommentBeginningWithDollarSurvivesSaving) {
    RegisterEditor first("1\r\n2\r\n3\r\n4\r\n5\r\n");
    first.view.setComment(1, "$3 per unit");
    first.view.setComment(2, "$");
    // These read like headers; the count of the header before them says they are text.
    first.view.setComment(3, "$100");
    first.view.setComment(4, "$2,5 ");
    const std::string saved = first.doc.contentToSave();
    RegisterEditor second(saved);
    EXPECT_EQ(second.view.comment(1), "$3 per unit");
    EXPECT_EQ(second.view.comment(2), "$");
    EXPECT_EQ(second.view.comment(3), "$100");
    EXPECT_EQ(second.view.comment(4), "$2,5 ");
    EXPECT_EQ(second.view.comment(5), "");
    // A second save gives back the same bytes, so the round trip is stable.
    EXPECT_EQ(second.doc.contentToSave(), saved);
}

// The same for a value: one beginning with "$" is written after a blank, so
// that it and the registers after it stay values.
TEST(RegisterView, ValueBeginningWithDollarSurvivesSaving) {
    // The second value is written after a blank; it loads as "$2" without it.
    RegisterEditor first("1\r\n $2\r\n3\r\n$3,1\r\nthird\r\n");
    first.view.setValue(1, "$1");
    const std::string saved = first.doc.contentToSave();
    RegisterEditor second(saved);
    EXPECT_EQ(second.view.values(), (std::vector<std::string>{"$1", "$2", "3"}));
    EXPECT_EQ(second.view.comment(3), "third");
    EXPECT_EQ(second.doc.contentToSave(), saved);
}

TEST(RegisterView, CommentsForMissingRowsAreDropped) {
    // The headers for row 0 and for row 5 of a one-row file are dropped; only "$1,1" keeps its
    // comment.
    RegisterEditor e("1\r\n$0,1\r\nzero\r\n$5,1\r\nbeyond\r\n$1,1\r\nmine\r\n");
    ASSERT_EQ(e.view.rowCount(), 1);
    EXPECT_EQ(e.view.comment(1), "mine");
}

TEST(RegisterDoc, ExtensionDecidesWhetherCommentsKeepTheirBlanks) {
    // Values lose their blanks under both names; comments keep theirs only under the ".ARE" name,
    // which is matched in upper case too.
    const char* file = " 1 \r\n$1,1\r\n  spaced  \r\n";
    RegisterEditor are(file, "B.ARE");
    EXPECT_EQ(are.view.value(1), "1");
    EXPECT_EQ(are.view.comment(1), "  spaced  ");
    RegisterEditor txt(file, "b.txt");
    EXPECT_EQ(txt.view.comment(1), "spaced");
}

TEST(RegisterDoc, SavingWithoutCommentsWritesOnlyValues) {
    RegisterEditor e("1\r\n2\r\n");
    EXPECT_EQ(e.doc.contentToSave(), "1\r\n2\r\n");
}

TEST(RegisterView, EmptyDocumentShowsOneEmptyRegister) {
    RegisterEditor e("");
    ASSERT_EQ(e.view.rowCount(), 1);
    EXPECT_EQ(e.view.value(1), "");
    EXPECT_EQ(e.grid.text(1, 0), "1");
    EXPECT_FALSE(e.doc.isModified());
}

TEST(RegisterView, ReceivedValuesFillTheGridAndMarkTheDocument) {
    CRegisterDoc doc;
    AppState state;
    state.registersReceived = true;
    // A thousand received lines, the last one different, so both the row count and the last row
    // are checked.
    state.receivedLines.assign(1000, "0");
    state.receivedLines[999] = "42";
    CellTable grid(1, 3);
    CRegisterView view(doc, grid);
    view.open(state);
    EXPECT_EQ(view.rowCount(), 1000);
    EXPECT_EQ(view.value(1000), "42");
    EXPECT_TRUE(doc.isModified());
    // Opening consumes the received flag.
    EXPECT_FALSE(state.registersReceived);
}

TEST(RegisterView, KeysDeleteInsertAndAppendRows) {
    RegisterEditor e("1\r\n2\r\n3\r\n$2,1\r\ntwo\r\n");
    EXPECT_FALSE(e.doc.isModified());

    // Deleting row 2 takes its comment, renumbers the former row 3 as 2 and leaves the focus on
    // row 2, now the last row.
    EXPECT_TRUE(e.press(Key::DeleteRow, 2)); // Ctrl+Y
    EXPECT_TRUE(e.doc.isModified());
    ASSERT_EQ(e.view.rowCount(), 2);
    EXPECT_EQ(e.view.value(2), "3");
    EXPECT_EQ(e.grid.text(2, 0), "2");
    EXPECT_EQ(e.view.comment(2), "");
    EXPECT_EQ(e.grid.focusRow(), 2);

    e.press(Key::DeleteRow, 2); // the last row: the focus goes to the new last row
    EXPECT_EQ(e.grid.focusRow(), 1);

    // The empty row goes in before the focused row, and the focus stays on it.
    EXPECT_TRUE(e.press(Key::InsertRow, 1)); // Ctrl+Enter
    EXPECT_EQ(e.grid.focusRow(), 1);
    ASSERT_EQ(e.view.rowCount(), 2);
    EXPECT_EQ(e.view.value(1), "");
    EXPECT_EQ(e.view.value(2), "1");
    EXPECT_EQ(e.grid.text(2, 0), "2");

    EXPECT_FALSE(e.press(Key::Enter, 1)); // not the last row
    // Enter on the last row appends a row and moves the focus to it; on row 1 the key was left to
    // the grid.
    EXPECT_TRUE(e.press(Key::Enter, 2));
    EXPECT_EQ(e.grid.focusRow(), 3);
    EXPECT_EQ(e.grid.text(3, 0), "3");
    EXPECT_EQ(e.view.rowCount(), 3);
    EXPECT_FALSE(e.press(Key::Other, 1));
}

TEST(RegisterView, TheOnlyRowAndTheHeaderRowCannotBeDeleted) {
    RegisterEditor e("7\r\n8\r\n");
    // On the header row the key is handled, yet no row is deleted.
    EXPECT_TRUE(e.press(Key::DeleteRow, 0));
    EXPECT_EQ(e.view.rowCount(), 2);
    e.press(Key::DeleteRow, 1);
    ASSERT_EQ(e.view.rowCount(), 1);
    // With one row left, the delete does nothing.
    e.press(Key::DeleteRow, 1);
    EXPECT_EQ(e.view.rowCount(), 1);
    EXPECT_EQ(e.view.value(1), "8");
}

TEST(RegisterDoc, TitleIsTheTransferNameOnlyForAReceivedSet) {
    AppState state;
    CRegisterDoc doc;
    state.transferName = "REG01";
    // The given name is the title until registersReceived is set; after that transferName replaces
    // it.
    doc.setTitle("Regist1", state);
    EXPECT_EQ(doc.title(), "Regist1");
    state.registersReceived = true;
    doc.setTitle("Regist2", state);
    EXPECT_EQ(doc.title(), "REG01");
}

} // namespace
} // namespace quendal

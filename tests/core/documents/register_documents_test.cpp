#include "documents/register_doc.h"
#include "documents/register_view.h"
#include "documents/text_file.h"
#include "transfer/transfer_state.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

using Key = CRegisterView::Key;

struct RegisterEditor {
    CRegisterDoc doc;
    TransferState state;
    CRegisterView view;

    explicit RegisterEditor(std::string_view file, const std::string& path = "r.are") {
        doc.loadLines(splitTextLines(file), path);
        view.open(doc, state);
    }
};

TEST(RegisterView, CommentsGoToTheRowsOfTheirHeaders) {
    RegisterEditor e("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n$3,1\r\nthird\r\n$7,1\r\nseventh\r\n");
    ASSERT_EQ(e.view.rowCount(), 8);
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(e.view.comment(row), row == 3 ? "third" : row == 7 ? "seventh" : "") << row;
    EXPECT_EQ(e.view.value(8), "8");
}

TEST(RegisterView, MultiLineCommentIsJoinedAndSavedAsOneLine) {
    RegisterEditor e("10\r\n-20\r\n$2,2\r\nfirst \r\nsecond\r\n");
    EXPECT_EQ(e.view.comment(2), "first second");
    EXPECT_EQ(CRegisterDoc::storeText(e.view), "10\r\n-20\r\n$2,1\r\nfirst second\r\n");
}

TEST(RegisterView, CommentsForMissingRowsAreDropped) {
    RegisterEditor e("1\r\n$0,1\r\nzero\r\n$5,1\r\nbeyond\r\n$1,1\r\nmine\r\n");
    ASSERT_EQ(e.view.rowCount(), 1);
    EXPECT_EQ(e.view.comment(1), "mine");
}

TEST(RegisterDoc, ExtensionDecidesWhetherCommentsKeepTheirBlanks) {
    const char* file = " 1 \r\n$1,1\r\n  spaced  \r\n";
    RegisterEditor are(file, "/a/B.ARE");
    EXPECT_EQ(are.view.value(1), "1");
    EXPECT_EQ(are.view.comment(1), "  spaced  ");
    RegisterEditor txt(file, "/a/b.txt");
    EXPECT_EQ(txt.view.comment(1), "spaced");
}

TEST(RegisterDoc, SavingWithoutCommentsWritesOnlyValues) {
    RegisterEditor e("1\r\n2\r\n");
    EXPECT_EQ(CRegisterDoc::storeText(e.view), "1\r\n2\r\n");
}

TEST(RegisterView, EmptyDocumentShowsOneEmptyRegister) {
    RegisterEditor e("");
    ASSERT_EQ(e.view.rowCount(), 1);
    EXPECT_EQ(e.view.value(1), "");
    EXPECT_FALSE(e.doc.modified);
}

TEST(RegisterView, ReceivedValuesFillTheGridAndMarkTheDocument) {
    CRegisterDoc doc;
    TransferState state;
    state.registersReceived = true;
    state.receivedLines.assign(1000, "0");
    state.receivedLines[999] = "42";
    CRegisterView view;
    view.open(doc, state);
    EXPECT_EQ(view.rowCount(), 1000);
    EXPECT_EQ(view.value(1000), "42");
    EXPECT_TRUE(doc.modified);
    EXPECT_FALSE(state.registersReceived);
}

TEST(RegisterView, KeysDeleteInsertAndAppendRows) {
    RegisterEditor e("1\r\n2\r\n3\r\n$2,1\r\ntwo\r\n");
    EXPECT_FALSE(e.doc.modified);

    auto result = e.view.handleKey(Key::DeleteRow, 2); // Ctrl+Y
    EXPECT_TRUE(result.consumed);
    EXPECT_EQ(result.focusRow, 2);
    EXPECT_TRUE(e.doc.modified);
    ASSERT_EQ(e.view.rowCount(), 2);
    EXPECT_EQ(e.view.value(2), "3");
    EXPECT_EQ(e.view.comment(2), "");

    result = e.view.handleKey(Key::DeleteRow, 2); // the last row: focus stays on the new last
    EXPECT_EQ(result.focusRow, 1);

    result = e.view.handleKey(Key::InsertRow, 1); // Ctrl+Enter
    EXPECT_TRUE(result.consumed);
    EXPECT_EQ(result.focusRow, 1);
    ASSERT_EQ(e.view.rowCount(), 2);
    EXPECT_EQ(e.view.value(1), "");
    EXPECT_EQ(e.view.value(2), "1");

    EXPECT_FALSE(e.view.handleKey(Key::Enter, 1).consumed); // not the last row
    result = e.view.handleKey(Key::Enter, 2);
    EXPECT_TRUE(result.consumed);
    EXPECT_EQ(result.focusRow, 3);
    EXPECT_EQ(e.view.rowCount(), 3);
    EXPECT_FALSE(e.view.handleKey(Key::Other, 1).consumed);
}

TEST(RegisterView, TheOnlyRowAndTheHeaderRowCannotBeDeleted) {
    RegisterEditor e("7\r\n8\r\n");
    EXPECT_TRUE(e.view.handleKey(Key::DeleteRow, 0).consumed);
    EXPECT_EQ(e.view.rowCount(), 2);
    e.view.handleKey(Key::DeleteRow, 1);
    ASSERT_EQ(e.view.rowCount(), 1);
    e.view.handleKey(Key::DeleteRow, 1);
    EXPECT_EQ(e.view.rowCount(), 1);
    EXPECT_EQ(e.view.value(1), "8");
}

} // namespace
} // namespace quendal

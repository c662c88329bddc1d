/*
 * Tests how program files are read and written. Lines before the first line that starts with "$"
 * are program lines; the rest is a comment section of "$row,count" blocks that attach comments to
 * rows. A file reaches the editor either from loaded bytes the document keeps or from line lists
 * copied into it. Round trips are checked along both paths and must give the same bytes.
 * OpenedEditor attaches a recording grid control to a view and opens it from the document, and
 * contentToSave then gives what saving would write.
 */
#include "documents/program_file_format.h"
#include "documents/quendal_comm_doc.h"
#include "documents/quendal_comm_view.h"
#include "grid/cell_table.h"
#include "recording_grid_control.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace quendal {
namespace {

using Lines = std::vector<std::string>;

// An editor opened on a program document, with what it told the operator.
struct OpenedEditor {
    // The view is declared last, so grid, control and op are built before the view's constructor
    // receives them.
    OpenedEditor(CQuendalCommDoc& doc, ControllerType type) : view(doc, grid, control, op, type) {
        control.attach(&view);
        view.openFromDocument();
    }
    CellTable grid{2, 3};
    test::RecordingGridControl control{grid};
    test::ScriptedOperator op;
    CQuendalCommView view;
};

// Opens an editor on the program document and returns what saving would write.
std::string openAndSave(CQuendalCommDoc& doc) {
    OpenedEditor editor(doc, ControllerType::Vkl);
    return doc.contentToSave();
}

// Through the rows that keep their texts in the loaded bytes.
std::string loadAndSave(const std::string& bytes) {
    CQuendalCommDoc doc;
    // loadText keeps the bytes and leaves the document's lists empty, so the editor fills its rows
    // from the loaded text.
    doc.loadText(bytes);
    return openAndSave(doc);
}

// Through rows filled from the document's lists, one string per line.
std::string loadListsAndSave(const std::string& bytes) {
    TextDocument lists;
    // A plain text document splits the bytes, and its lists are copied into an otherwise empty
    // program document.
    lists.loadText(bytes);
    CQuendalCommDoc doc;
    doc.lines = lists.lines;
    doc.commentSection = lists.commentSection;
    return openAndSave(doc);
}

TEST(ProgramFile, LoadingSplitsProgramAndCommentSection) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
        Lines comments;
    };
    const Case cases[] = {
        {"no comment section", "A\r\nB\r\n", {"A", "B"}, {}},
        {"blanks trimmed, tabs kept", "  G1 X5  \r\n\tM2\t\r\n", {"G1 X5", "\tM2\t"}, {}},
        {"blank before $ is program", "  $not\r\n", {"$not"}, {}},
        {"comment section verbatim",
         "A\r\n$1,1\r\n  indented  \r\n",
         {"A"},
         {"$1,1", "  indented  "}},
        {"everything after first $ is comment",
         "A\r\n$1,1\r\nB\r\nC\r\n",
         {"A"},
         {"$1,1", "B", "C"}},
        {"LF only and missing final line end", "A\nB\r\nC", {"A", "B", "C"}, {}},
        {"lone CR stays", "A\rB\r\n", {"A\rB"}, {}},
        {"empty file", "", {}, {}},
        {"empty lines kept", "\r\n\r\nX\r\n", {"", "", "X"}, {}},
    };
    for (const Case& c : cases) {
        // The lists of a text document and the index a program document keeps agree.
        TextDocument lists;
        // Both parsers must give the same split for every case.
        lists.loadText(c.bytes);
        EXPECT_EQ(lists.lines, c.lines) << c.name;
        EXPECT_EQ(lists.commentSection, c.comments) << c.name;
        CQuendalCommDoc doc;
        doc.loadText(c.bytes);
        EXPECT_EQ(doc.loadedText().lines(), c.lines) << c.name;
        EXPECT_EQ(doc.loadedText().commentSection(), c.comments) << c.name;
        // Loading a program document fills only its index of the loaded text; the line lists stay
        // empty.
        EXPECT_TRUE(doc.lines.empty() && doc.commentSection.empty()) << c.name;
    }
}

TEST(ProgramFile, HeaderNumbersReadLikeDecimalConversion) {
    struct Case {
        const char* header;
        int row;
        int count;
    };
    const Case cases[] = {
        {"$2,2", 2, 2},
        {"$12,3xyz", 12, 3},
        {"$x,y", 0, 0},
        {"$5", 5, 0},
        {"$,4", 0, 4},
        {"$", 0, 0},
        {"$99999999999,1", 2147483647, 1},
    };
    for (const Case& c : cases) {
        int row = -1;
        int count = -1;
        // Digits after "$" are read up to the first non-digit, so "$12,3xyz" gives 12 and 3. With
        // no digits the number is 0. A value too large for int stops at 2147483647.
        ProgramFileFormat::parseHeader(c.header, row, count);
        EXPECT_EQ(row, c.row) << c.header;
        EXPECT_EQ(count, c.count) << c.header;
    }
}

TEST(ProgramFile, CommentBlocksAreDecodedByTheirCount) {
    const Lines section = {"$2,2", "$ not a header", "second", "stray", "$0,1", "gone",
                           "$9,1", "no such row",    "$1,5",   "only",  "these"};
    // With 3 rows: "$2,2" takes the next two lines even though the first starts with "$", and
    // "stray" after it belongs to no block. "$0,1" and "$9,1" name rows outside 1 to 3, so they
    // are dropped with their lines. Blocks come back in file order, row 2 before row 1.
    const auto blocks = ProgramFileFormat::decodeComments(section, 3);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].row, 2);
    EXPECT_EQ(blocks[0].text, "$ not a header\r\nsecond");
    // The last block announces five lines; it takes the two that are there.
    EXPECT_EQ(blocks[1].row, 1);
    EXPECT_EQ(blocks[1].text, "only\r\nthese");
}

TEST(ProgramFile, CommentBlockGetsLineEndAndCount) {
    struct Case {
        std::string comment;
        std::string block;
    };
    const Case cases[] = {
        {"one", "$3,1\r\none\r\n"},
        {"one\r\ntwo", "$3,2\r\none\r\ntwo\r\n"},
        {"typed with break\r\n", "$3,1\r\ntyped with break\r\n"},
    };
    for (const Case& c : cases) {
        std::string out;
        // The count is the number of CR LF-separated lines, and a trailing CR LF adds no line, so
        // "typed with break\r\n" counts 1.
        ProgramFileFormat::appendCommentBlock(out, 3, c.comment);
        EXPECT_EQ(out, c.block);
    }
}

// Canonical files come back byte for byte; the rest as noted.
TEST(ProgramFile, LoadAndSaveThroughTheEditorKeepsTheBytes) {
    struct Case {
        const char* name;
        std::string in;
        std::string out; // empty: same as in
    };
    // Headers are renumbered and blocks for missing rows are dropped. An over-long block shrinks
    // to the lines present. LF inside a comment becomes CR LF. When two blocks name one row, the
    // later one wins, and an empty one removes the comment.
    const Case cases[] = {
        {"three lines, two-line comment",
         "G1 X10\r\nG1 Y20\r\nM30\r\n$2,2\r\nfirst line\r\nsecond line\r\n", ""},
        {"comments with leading blanks", "A\r\n$1,2\r\n   indented\r\n\t tab first\r\n", ""},
        {"$ inside a comment", "A\r\nB\r\n$2,2\r\n$1,1\r\n$ dollar\r\n", ""},
        {"tabs in program lines", "G1\tX1\r\nM2\r\n", ""},
        {"non-ASCII bytes",
         "P\xE4\xF6\xFC\xDF\x80\xFF\r\n$1,1\r\nK\xE4"
         "se \xB0"
         "C\r\n",
         ""},
        {"several comments in row order", "L1\r\nL2\r\nL3\r\n$1,1\r\nc1\r\n$3,3\r\na\r\n\r\nc\r\n",
         ""},
        {"missing final CR LF", "A\r\nB", "A\r\nB\r\n"},
        {"LF line ends", "A\nB\n$2,1\nc\n", "A\r\nB\r\n$2,1\r\nc\r\n"},
        {"blanks around program lines", "  A  \r\n", "A\r\n"},
        {"only an empty row", "", "\r\n"},
        {"header with leading zeros renumbered", "A\r\n$01,1\r\nc\r\n", "A\r\n$1,1\r\nc\r\n"},
        {"block for a missing row dropped", "A\r\n$7,1\r\nc\r\n", "A\r\n"},
        {"over-long block keeps its lines", "A\r\n$1,3\r\nonly\r\n", "A\r\n$1,1\r\nonly\r\n"},
        {"long lines unchanged", std::string(40, 'X') + "\r\n", ""},
        {"LF inside a comment block", "A\r\n$1,2\r\nx\ny\r\n", "A\r\n$1,2\r\nx\r\ny\r\n"},
        {"CR before CR LF in a comment", "A\r\n$1,2\r\nx\r\r\ny\r\n", ""},
        {"comment without final line end", "A\r\n$1,2\r\nx\r\ny", "A\r\n$1,2\r\nx\r\ny\r\n"},
        {"trailing blanks: program trimmed, comment kept", "A  \r\n$1,1\r\n  c  \r\n",
         "A\r\n$1,1\r\n  c  \r\n"},
        {"later block for a row wins", "A\r\n$1,1\r\nold\r\n$1,1\r\nnew\r\n",
         "A\r\n$1,1\r\nnew\r\n"},
        {"later joined block wins over LF block", "A\r\n$1,2\nx\ny\n$1,1\r\nz\r\n",
         "A\r\n$1,1\r\nz\r\n"},
        {"later LF block wins over joined block", "A\r\n$1,1\r\nz\r\n$1,2\nx\ny\n",
         "A\r\n$1,2\r\nx\r\ny\r\n"},
        {"later empty block removes the comment", "A\r\n$1,2\nx\ny\n$1,1\r\n\r\n", "A\r\n"},
    };
    for (const Case& c : cases) {
        const std::string expected = c.out.empty() ? c.in : c.out;
        // Each case must give the expected bytes through both loading paths.
        EXPECT_EQ(loadAndSave(c.in), expected) << c.name;
        EXPECT_EQ(loadListsAndSave(c.in), expected) << c.name;
    }
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program large enough that most of its rows are never looked at: every
// tenth line long, a two-line comment on every seventh.
std::string largeProgram() {
    std::string program;
    std::string comments;
    for (int row = 1; row <= 3000; ++row) {
        program +=
            "G1 X" + std::to_string(row) + (row % 10 == 0 ? std::string(40, 'L') : "") + "\r\n";
        if (row % 7 == 0)
            comments +=
                "$" + std::to_string(row) + ",2\r\nnote " + std::to_string(row) + "\r\n  more\r\n";
    }
    return program + comments;
}

TEST(ProgramFile, LargeFileOpenedFromDiskSavesItsBytesAndEditsLikeLists) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("quendal_large_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string bytes = largeProgram();
    std::ofstream(dir / "in.apr", std::ios::binary) << bytes;

    // The same edits on an editor opened from the file and on one filled from lists.
    const auto editAndSave =
        [&](CQuendalCommDoc& doc, const fs::path& out,
            const std::function<void(CQuendalCommView&, test::RecordingGridControl&)>& edit) {
            OpenedEditor editor(doc, ControllerType::QraWra);
            // Opening shows one message about the marked long lines.
            EXPECT_EQ(editor.op.messages.size(), 1u) << "long lines marked";
            // Row 2990 is a multiple of 10 and so long; row 2991 is not and keeps the window
            // colour.
            EXPECT_EQ(editor.grid.background(2990, CQuendalCommView::ProgramColumn),
                      CQuendalCommView::MarkLongLine);
            EXPECT_EQ(editor.grid.background(2991, CQuendalCommView::ProgramColumn),
                      Colour::window());
            edit(editor.view, editor.control);
            EXPECT_TRUE(doc.saveFile(out));
            return readFile(out);
        };
    const auto fromDisk = [&](const fs::path& out, const auto& edit) {
        CQuendalCommDoc doc;
        EXPECT_TRUE(doc.loadFile(dir / "in.apr"));
        return editAndSave(doc, out, edit);
    };
    const auto fromLists = [&](const fs::path& out, const auto& edit) {
        TextDocument lists;
        lists.loadText(bytes);
        CQuendalCommDoc doc;
        doc.lines = lists.lines;
        doc.commentSection = lists.commentSection;
        return editAndSave(doc, out, edit);
    };

    EXPECT_EQ(
        fromDisk(dir / "unchanged.apr", [](CQuendalCommView&, test::RecordingGridControl&) {}),
        bytes);

    // Rows are inserted and deleted in both columns, two undos are followed by one redo, and the
    // last row's comment gets a trailing line end. Both documents must save the same bytes
    // afterwards.
    const auto edits = [](CQuendalCommView& view, test::RecordingGridControl& control) {
        CellTable& grid = view.grid();
        grid.setFocus(500, CQuendalCommView::ProgramColumn);
        view.insertRow();
        control.typeInto(501, CQuendalCommView::ProgramColumn, std::string(35, 'N'));
        grid.setFocus(13, CQuendalCommView::CommentColumn);
        view.deleteRow(); // comments below move up
        grid.setFocus(20, CQuendalCommView::CommentColumn);
        view.insertRow(); // comments below move down
        grid.setFocus(2000, CQuendalCommView::ProgramColumn);
        view.deleteRow();
        view.undo();
        view.undo();
        view.redo();
        grid.setText(2999, CQuendalCommView::CommentColumn, "last\r\n");
    };
    const std::string edited = fromDisk(dir / "edited.apr", edits);
    EXPECT_EQ(edited, fromLists(dir / "edited_lists.apr", edits));
    EXPECT_NE(edited, bytes);
    fs::remove_all(dir);
}

// A program line whose text begins with "$" is written after a blank, so
// that loading does not take it, and every line after it, for comments.
TEST(ProgramFile, ProgramLineBeginningWithDollarStaysAProgramLine) {
    // The blanks before "$B" are trimmed on reading and one blank is written back, so it stays a
    // program line and "C" is not taken for a comment.
    const std::string file = "A\r\n  $B\r\nC\r\n$3,1\r\nc\r\n";
    const std::string saved = "A\r\n $B\r\nC\r\n$3,1\r\nc\r\n";
    EXPECT_EQ(loadAndSave(file), saved);
    EXPECT_EQ(loadListsAndSave(file), saved);
    CQuendalCommDoc withoutEditor;
    withoutEditor.loadText(file);
    EXPECT_EQ(withoutEditor.contentToSave(), saved);

    CQuendalCommDoc typed;
    typed.loadText("A\r\nB\r\n$2,1\r\nbee\r\n");
    {
        OpenedEditor editor(typed, ControllerType::Vkl);
        // Typing "$1 X5" into row 1 must survive a save and reload with 3 rows still there and
        // "bee" still on row 2.
        editor.control.typeInto(1, CQuendalCommView::ProgramColumn, "$1 X5");
    }
    CQuendalCommDoc reloaded;
    reloaded.loadText(typed.contentToSave());
    OpenedEditor editor(reloaded, ControllerType::Vkl);
    ASSERT_EQ(editor.grid.rowCount(), 3);
    EXPECT_EQ(editor.grid.text(1, CQuendalCommView::ProgramColumn), "$1 X5");
    EXPECT_EQ(editor.grid.text(2, CQuendalCommView::ProgramColumn), "B");
    EXPECT_EQ(editor.grid.text(2, CQuendalCommView::CommentColumn), "bee");
}

TEST(ProgramFile, WithoutEditorTheLoadedListsAreWritten) {
    CQuendalCommDoc doc;
    doc.loadText("A\r\n$9,1\r\nkept\r\nstray");
    // Without an editor the loaded lists are written as they are, the block for row 9 and "stray"
    // included; only a final CR LF is added.
    EXPECT_EQ(doc.contentToSave(), "A\r\n$9,1\r\nkept\r\nstray\r\n");
}

TEST(ProgramFile, TitleIsTheReceivedProgramsName) {
    CQuendalCommDoc doc;
    doc.setTitle("Programm1", false, "MAIN");
    EXPECT_EQ(doc.title(), "Programm1");
    // With the received flag set, the given program name "MAIN" becomes the title.
    doc.setTitle("Programm2", true, "MAIN");
    EXPECT_EQ(doc.title(), "MAIN");
}

} // namespace
} // namespace quendal

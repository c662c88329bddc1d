/*
 * Qt Test suite that drives ProgramEditorWidget the way an operator would. Each slot writes a
 * program file with writeFile, opens it in an editor that reports to a ScriptedOperator, and then
 * works it through grid edits, keys, menu actions or the search dialog. It checks the cell table,
 * the document's modified flag, the operator's messages and questions, and the exact bytes that
 * readFile gets back after saveAs. The operator records each message and question and answers
 * questions from the answers queue, which a slot fills before the call that asks. All files live
 * in one temporary directory held by the test object.
 */
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/c_dlg_suchen.h"
#include "documents/editor_font.h"
#include "documents/program_editor_actions.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "grid/cell_table_model.h"
#include "grid/grid_view.h"
#include "scripted_operator.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <iterator>

using namespace quendal;
using namespace quendal::gui;
using Actions = ProgramEditorActions;

namespace {

// Binary mode so CR LF pairs and bytes above 0x7F are compared exactly; a file that cannot be
// opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes "\r\n" as given, with no text-mode translation, so the editor sees the same
// line ends as a controller file.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

class ProgramEditorWidgetTest : public QObject {
    Q_OBJECT

private:
    // One directory for the whole test object; QTemporaryDir removes it with its files when the
    // object is destroyed.
    QTemporaryDir m_dir;
    std::filesystem::path file(const char* name) const {
        return std::filesystem::path(m_dir.path().toStdString()) / name;
    }

    // Types into the cell's in-place editor and ends the edit with Enter.
    static void typeInto(ProgramEditorWidget& editor, int row, int column, const QString& text) {
        // Row and column are table coordinates, row 0 and column 0 being headers; the last two
        // arguments give the editor's selection (start, length), here empty.
        editor.grid()->editCell(row, column, 0, 0);
        QWidget* inPlace = editor.grid()->inPlaceEditor();
        QVERIFY(inPlace);
        // Single-line cells get a QLineEdit and multi-line cells a QPlainTextEdit; selecting all
        // first makes the typed text replace the old content.
        if (auto* line = qobject_cast<QLineEdit*>(inPlace))
            line->selectAll();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(inPlace))
            plain->selectAll();
        QTest::keyClicks(inPlace, text);
        // Return commits the edit; on the last row it also appends a new row.
        QTest::keyClick(inPlace, Qt::Key_Return);
    }

    // Opens the file in the editor and waits until its window is on screen.
    static void openShown(ProgramEditorWidget& editor, const std::filesystem::path& path) {
        editor.resize(900, 500);
        QVERIFY(editor.openFile(path));
        editor.show();
        // Key and mouse events only reach a widget whose window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    }

private slots:
    void opensEditsUndoesSearchesAndSaves() {
        // 36 characters, over the 32-character limit, so the editor marks it; it is cut to exactly
        // 32 below to remove the mark.
        const std::string longLine(36, 'L');
        const auto path = file("prog.apr");
        // B5 and E4 are the Latin-1 bytes for µ and ä; "$3,2" makes the next two lines the comment
        // of row 3, so "$ zwei" is comment text, not a new block.
        writeFile(path, "G1 X10\r\n" + longLine +
                            "\r\nM30 \xB5\xE4\r\n$3,2\r\n  Kommentar\r\n$ zwei\r\n");

        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::QraWra);
        openShown(editor, path);
        // A failed QVERIFY inside openShown returns only from the helper, so the slot has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;

        // Opened: long line marked and told once, comment decoded, Latin-1 shown.
        QCOMPARE(op.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(op.messages[0].text),
                 QString::fromStdString(quendal::tr(sid::LongLinesMarked)));
        // Model indexes are one less than table indexes because table row 0 and column 0 are the
        // headers: model (1,0) is table row 2, column 1, the long line.
        const QModelIndex longCell = editor.grid()->cellModel()->index(1, 0);
        QCOMPARE(longCell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 194, 0));
        QCOMPARE(editor.grid()->cellModel()->index(2, 0).data().toString(),
                 QString::fromUtf8("M30 µä"));
        QCOMPARE(editor.grid()->cellModel()->index(2, 1).data().toString(),
                 QString("  Kommentar\n$ zwei"));
        QVERIFY(!editor.document().isModified());

        // Edit the long line down to 32 characters: mark goes, document modified.
        typeInto(editor, 2, 1, QString(32, 'S'));
        QCOMPARE(editor.table().text(2, 1), std::string(32, 'S'));
        // Colour::window() is the unmarked background.
        QCOMPARE(editor.table().cell(2, 1).background, Colour::window());
        QVERIFY(editor.document().isModified());
        QVERIFY(editor.isWindowModified());

        // Undo through the menu action brings the line and its mark back; Redo again.
        QAction* undo = editor.actions()->action(Actions::Undo);
        QVERIFY(undo->isEnabled());
        // Undo restores the cell's mark together with its text.
        undo->trigger();
        QCOMPARE(editor.table().text(2, 1), longLine);
        QCOMPARE(editor.table().cell(2, 1).background, CQuendalCommView::MarkLongLine);
        editor.actions()->action(Actions::Redo)->trigger();
        QCOMPARE(editor.table().text(2, 1), std::string(32, 'S'));

        // Insert Row with its accelerator, Delete Row with Ctrl+Y, then undo it.
        editor.activateWindow();
        // The shortcuts only fire in the active window with focus on the grid.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.grid()->setFocus();
        editor.table().setFocus(1, 1);
        // Ctrl+Return inserts an empty row above focus row 1: the table grows from 4 to 5 rows
        // including the header, and the row numbers in column 0 are renewed, so the last row reads
        // "4".
        QTest::keyClick(editor.grid(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(editor.table().rowCount(), 5);
        QCOMPARE(editor.table().text(1, 1), std::string());
        QCOMPARE(editor.table().text(4, 0), std::string("4"));
        // Ctrl+Y deletes the focused empty row, and "G1 X10" is back at row 1.
        QTest::keyClick(editor.grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.table().rowCount(), 4);
        QCOMPARE(editor.table().text(1, 1), std::string("G1 X10"));

        // Search: the hit is selected in the in-place editor.
        editor.actions()->action(Actions::Search)->trigger();
        CDlgSuchen* search = editor.searchDialog();
        QVERIFY(search && search->isVisible());
        // "X1" is found in "G1 X10" at offset 3, length 2, which is the selection left in the
        // in-place editor.
        search->searchField()->setEditText("X1");
        QTest::mouseClick(search->searchButton(), Qt::LeftButton);
        QCOMPARE(editor.table().focusRow(), 1);
        QCOMPARE(editor.grid()->editorSelection(), std::make_pair(3, 2));
        // Replace: first click shows the field, second replaces and searches on.
        QTest::mouseClick(search->replaceButton(), Qt::LeftButton);
        QVERIFY(search->replaceField()->isVisible());
        search->replaceField()->setText("Y2");
        // Replacing turns "G1 X10" into "G1 Y20"; the search then runs on, finds no other "X1" and
        // tells the operator the end of the file was reached.
        QTest::mouseClick(search->replaceButton(), Qt::LeftButton);
        QCOMPARE(editor.table().text(1, 1), std::string("G1 Y20"));
        QCOMPARE(op.messages.back().text, quendal::tr(sid::EndOfFileReached));
        // The history keeps one entry for the term.
        QCOMPARE(search->searchField()->count(), 1);

        // Save: the grid is written, the 8-bit bytes unchanged.
        const auto saved = file("saved.apr");
        // saveAs clears the modified flag only when the write succeeds.
        QVERIFY(editor.saveAs(saved));
        QVERIFY(!editor.document().isModified());
        // Only the rows are written, not the header row; the comment block and the Latin-1 bytes
        // come back as they were read.
        QCOMPARE(readFile(saved), "G1 Y20\r\n" + std::string(32, 'S') +
                                      "\r\nM30 \xB5\xE4\r\n$3,2\r\n  Kommentar\r\n$ zwei\r\n");
    }

    void scrollsThroughALargeProgramAndSavesAnEditNearItsEnd() {
        // Rows divisible by 997 (997, 1994, … 19940: 20 rows) get 40 extra characters, e.g. "G1
        // X997" + 40 L = 47 characters, over the limit and so marked; every 10th row gets a
        // two-line comment.
        const int lines = 20000;
        const auto programLine = [](int row) {
            return "G1 X" + std::to_string(row) + (row % 997 == 0 ? std::string(40, 'L') : "");
        };
        std::string program;
        std::string comments;
        for (int row = 1; row <= lines; ++row) {
            program += programLine(row) + "\r\n";
            if (row % 10 == 0)
                comments += "$" + std::to_string(row) + ",2\r\nnote " + std::to_string(row) +
                            "\r\n  more\r\n";
        }
        const auto path = file("large.apr");
        writeFile(path, program + comments);

        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::QraWra);
        openShown(editor, path);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(op.messages.size(), std::size_t(1)); // the long lines were marked

        // Rows come into view far apart and out of order, as when the
        // operator drags the scroll bar.
        // Showing rows reads them in place: only written rows (here the
        // marked long lines) are held cell by cell.
        GridView* grid = editor.grid();
        const auto* model = grid->cellModel();
        // Only the 20 marked rows were written, so fewer than 30 rows are held.
        const std::size_t heldRows = grid->table().materializedRowCount();
        QVERIFY(heldRows < 30);
        // Row numbers are table rows, so each model index is row - 1; the order jumps from end to
        // middle to start.
        for (const int row : {lines, 10000, 2991, 19940, 1, 12345}) {
            grid->scrollTo(model->index(row - 1, 0));
            // Rows are fitted after they come into view, not at once, hence the retrying check.
            QTRY_VERIFY(grid->rowFitted(row));
            QCOMPARE(model->index(row - 1, 0).data().toString(),
                     QString::fromStdString(programLine(row)));
            const QString comment = model->index(row - 1, 1).data().toString();
            // Only every 10th row has a comment, e.g. 10000 and 20000 here, not 2991 or 12345.
            QCOMPARE(comment.isEmpty(), row % 10 != 0);
            const QColor background =
                model->index(row - 1, 0).data(Qt::BackgroundRole).value<QBrush>().color();
            // Of the rows visited, 2991 (997 × 3) and 19940 (997 × 20) are the marked ones.
            QCOMPARE(background == QColor(255, 194, 0), row % 997 == 0);
        }
        // Reading rows for display added no held rows.
        QCOMPARE(grid->table().materializedRowCount(), heldRows);

        // Table row 19999, the last row but one.
        typeInto(editor, lines - 1, 1, "G0 Z1");
        const auto saved = file("large_saved.apr");
        QVERIFY(editor.saveAs(saved));
        std::string expected = program;
        const std::string old = programLine(lines - 1) + "\r\n";
        // Only that line changes in the saved bytes; every other line and the comment blocks must
        // stay as written.
        expected.replace(expected.rfind(old), old.size(), "G0 Z1\r\n");
        QCOMPARE(readFile(saved), expected + comments);
    }

    void editingKeepsEveryByteOfACell() {
        // A tab and every byte from 0x80 to 0xFF: opening and committing an editor on the cell,
        // without typing, must leave each byte unchanged.
        std::string highBytes = "\tG1";
        for (int b = 0x80; b <= 0xFF; ++b)
            highBytes += static_cast<char>(b);
        const auto path = file("bytes.apr");
        // The comment holds 0xA7, a space, a tab and 0xFF.
        writeFile(path, highBytes + "\r\n$1,1\r\n\xA7 \t\xFF\r\n");
        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::Vkl);
        QVERIFY(editor.openFile(path));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Column 1 is the program line and column 2 its comment; endEdit commits the editor's
        // text, so any loss in converting the bytes would show in the saved file.
        for (int column : {1, 2}) {
            editor.grid()->editCell(1, column, 0, 0);
            QVERIFY(editor.grid()->isEditing());
            editor.grid()->endEdit();
        }
        // Saves over the file it came from and compares against the original bytes.
        QVERIFY(editor.saveAs(path));
        QCOMPARE(readFile(path), highBytes + "\r\n$1,1\r\n\xA7 \t\xFF\r\n");
    }

    void enterOnTheLastRowAppendsARow() {
        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::Vkl);
        // A new program has the header row and one empty row.
        editor.openNew("Programm1");
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(editor.table().rowCount(), 2);
        // Row 1 is the last row, so Enter appends row 2 and moves focus to it.
        typeInto(editor, 1, 1, "G1 X1"); // Enter in the in-place editor of the last row
        QCOMPARE(editor.table().rowCount(), 3);
        QCOMPARE(editor.table().text(1, 1), std::string("G1 X1"));
        QCOMPARE(editor.table().focusRow(), 2);
        editor.table().setFocus(1, 1);
        // Enter on the grid with no editor open; row 1 is no longer the last, so only focus moves.
        QTest::keyClick(editor.grid(), Qt::Key_Return); // not the last row: just moves
        QCOMPARE(editor.table().rowCount(), 3);
        QCOMPARE(editor.table().focusRow(), 2);
    }

    void multiLineCommentTakesLineBreaks() {
        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::Vkl);
        editor.openNew("Programm1");
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The comment column opens a QPlainTextEdit, where Shift+Return adds a line break instead
        // of ending the edit.
        editor.grid()->editCell(1, 2, 0, 0);
        auto* plain = qobject_cast<QPlainTextEdit*>(editor.grid()->inPlaceEditor());
        QVERIFY(plain);
        QTest::keyClicks(plain, "one");
        QTest::keyClick(plain, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(plain, "two");
        editor.grid()->endEdit();
        // The line break is stored as CR LF, as in the file.
        QCOMPARE(editor.table().text(1, 2), std::string("one\r\ntwo"));
        // The empty program line is saved as an empty line, then its two-line comment block for
        // row 1.
        QCOMPARE(editor.document().contentToSave(), std::string("\r\n$1,2\r\none\r\ntwo\r\n"));
        // The row grows to show both comment lines; the fitting is not immediate, so the check
        // retries.
        QTRY_VERIFY(editor.grid()->rowHeight(0) > 2 * editor.grid()->fontMetrics().height());
    }

    void failedSaveKeepsFileAndDocument() {
        const auto path = file("keep.apr");
        writeFile(path, "OLD\r\n");
        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::Vkl);
        QVERIFY(editor.openFile(path));
        // The table is changed directly and the document is flagged modified by hand, so the
        // failed save below has unsaved changes to keep.
        editor.table().setText(1, 1, "NEW");
        editor.document().setModified(true);
        // A path below a regular file cannot be created, so saveAs fails: one error message, the
        // document stays modified and the old file is untouched.
        QVERIFY(!editor.saveAs(path / "below-a-file.apr"));
        QCOMPARE(op.messages.size(), std::size_t(1));
        QCOMPARE(op.messages[0].icon, MessageIcon::Error);
        QVERIFY(editor.document().isModified());
        QCOMPARE(readFile(path), std::string("OLD\r\n"));

        // Closing asks; Cancel keeps the editor open.
        op.answers.push_back(Answer::Cancel);
        QVERIFY(!editor.close());
        QCOMPARE(op.questions.size(), std::size_t(1));
        op.answers.push_back(Answer::No);
        QVERIFY(editor.close());
    }

    // A replacement changes the program like typing does: the window shows
    // it and closing asks to save it.
    void replaceMarksTheProgramModified() {
        const auto path = file("replace.apr");
        writeFile(path, "G1 X10\r\nM30\r\n");
        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::Vkl);
        openShown(editor, path);
        if (QTest::currentTestFailed())
            return;
        editor.actions()->action(Actions::Search)->trigger();
        CDlgSuchen* search = editor.searchDialog();
        search->searchField()->setEditText("X1");
        QTest::mouseClick(search->searchButton(), Qt::LeftButton);
        // Searching alone does not modify the document.
        QVERIFY(!editor.document().isModified());
        QTest::mouseClick(search->replaceButton(), Qt::LeftButton);
        search->replaceField()->setText("Y2");
        QTest::mouseClick(search->replaceButton(), Qt::LeftButton);
        QCOMPARE(editor.table().text(1, 1), std::string("G1 Y20"));
        QVERIFY(editor.document().isModified());
        QVERIFY(editor.isWindowModified());

        // Yes saves to the opened file before closing, as the file's new content shows.
        op.answers.push_back(Answer::Yes);
        QVERIFY(editor.close());
        QCOMPARE(op.questions.size(), std::size_t(1));
        QCOMPARE(readFile(path), std::string("G1 Y20\r\nM30\r\n"));
    }

    void fontCommandChangesTheGridFont() {
        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::Vkl);
        editor.openNew("Programm1");
        const EditorFont before = EditorFont::shared();
        // The size is given in tenths of a point: 140 becomes 14.0.
        editor.logic().changeFont("DejaVu Sans Mono", 140);
        QCOMPARE(editor.grid()->font().pointSizeF(), 14.0);
        ProgramEditorWidget later(op, ControllerType::Vkl);
        // EditorFont::shared() is one object that editors read when they are built, so a later
        // editor starts with the changed font.
        QCOMPARE(later.grid()->font().pointSizeF(), 14.0); // editors opened later take it too
        // Restores the shared font so other slots keep their own.
        EditorFont::shared() = before;
    }

    void receivedProgramIsModifiedAndNamed() {
        test::ScriptedOperator op;
        ProgramEditorWidget editor(op, ControllerType::QraWra);
        // The 40-character line is over the limit, yet no message is expected for a received
        // program.
        editor.openReceived({std::string(40, 'R'), "M30"}, "MAIN");
        QCOMPARE(editor.document().title(), std::string("MAIN"));
        QVERIFY(editor.document().isModified());
        QVERIFY(op.messages.empty());
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in the order they are declared.
QTEST_MAIN(ProgramEditorWidgetTest)
#include "program_editor_widget_test.moc"

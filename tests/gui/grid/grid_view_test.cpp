/*
 * Qt Test suite for GridView over a CellTable whose row 0 and column 0 are headers: the model
 * shows data cell (r, c) of the table at model index (r-1, c-1) and takes its header texts and
 * colours from the fixed row and column. The grid works on the table it was given, so changes made
 * through the table afterwards, such as colours or removed rows, show through its model. The tests
 * cover header data and painting, in-place editing and its signals, drop-down choices, the
 * clipboard as tab-separated text, row fitting only for rows in view, PDF export, and commands on
 * a grid with no rows.
 */
#include "grid/cell_table.h"
#include "grid/cell_table_model.h"
#include "grid/grid_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendal;
using namespace quendal::gui;

namespace {
// A header row and column and a table of `rows` data rows by two columns.
CellTable makeTable(int rows) {
    // One row and one column more than the data for the headers; column 2 stays empty apart from
    // its header.
    CellTable table(rows + 1, 3);
    table.setText(0, 1, "Value");
    table.setText(0, 2, "Note");
    // Rows 1 to rows: the header column is numbered "1", "2", … and column 1 holds "v1", "v2", ….
    table.fillColumn(0, 1, rows, [](int r) { return std::to_string(r); });
    table.fillColumn(1, 1, rows, [](int r) { return "v" + std::to_string(r); });
    // Row 0 is included, so the whole header column is read-only.
    for (int r = 0; r <= rows; ++r)
        table.setReadOnly(r, 0, true);
    return table;
}
// Pages of a PDF file: one page object each.
int pageCount(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // "/Type /Page" not followed by "s", so the page-tree objects (/Pages) are not counted;
    // Latin-1 maps every byte to one character, so binary parts of the file do not disturb the
    // search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}
} // namespace

class GridViewTest : public QObject {
    Q_OBJECT

private slots:
    void headersComeFromTheFixedRowAndColumn() {
        CellTable table = makeTable(3);
        GridView grid(table);
        // Header row and column are not counted: 3 data rows by 2 columns.
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.model()->columnCount(), 2);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QString("Value"));
        // Vertical section 2 is table row 3, whose column 0 holds "3".
        QCOMPARE(grid.model()->headerData(2, Qt::Vertical).toString(), QString("3"));
        // Table row 2, column 0 is the header of vertical section 1.
        table.setBackground(2, 0, Colour::fromRgb(255, 0, 0));
        QCOMPARE(
            grid.model()->headerData(1, Qt::Vertical, Qt::BackgroundRole).value<QBrush>().color(),
            QColor(255, 0, 0));
    }

    void colouredCellsArePainted() {
        CellTable table = makeTable(3);
        table.setBackground(2, 0, Colour::fromRgb(255, 0, 0));   // header column
        table.setBackground(3, 1, Colour::fromRgb(255, 194, 0)); // data cell
        GridView grid(table);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage image = grid.grab().toImage();
        const QRect header = grid.verticalHeader()->geometry();
        // Middle of model row 1 (table row 2), in the widget's coordinates: the header's top plus
        // the row's offset in the viewport.
        const int headerY = header.top() + grid.rowViewportPosition(1) + grid.rowHeight(1) / 2;
        QCOMPARE(image.pixelColor(header.left() + 1, headerY), QColor(255, 0, 0));
        // The row number on a breakpoint's red is drawn in white, where it stands out.
        bool numberDrawn = false;
        // Searches a 9-pixel band across the header for any white pixel.
        for (int x = header.left(); x < header.right(); ++x)
            for (int y = headerY - 4; y <= headerY + 4; ++y)
                numberDrawn = numberDrawn || image.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(numberDrawn);
        // Model (0, 2) is table row 3, column 1; the point is mapped from viewport to widget
        // coordinates because the grab covers the whole widget.
        const QPoint cell = grid.viewport()->mapTo(
            &grid, QPoint(grid.columnViewportPosition(0) + 2, grid.rowViewportPosition(2) + 3));
        QCOMPARE(image.pixelColor(cell), QColor(255, 194, 0));
    }

    void editNotificationsCarryRowAndColumn() {
        CellTable table = makeTable(3);
        GridView grid(table);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy started(&grid, &GridView::editStarted);
        QSignalSpy ended(&grid, &GridView::editEnded);
        // Table coordinates: the signals carry table row 2, column 2.
        grid.editCell(2, 2, 0, 0);
        QVERIFY(grid.isEditing());
        QTest::keyClicks(grid.inPlaceEditor(), "abc");
        QTest::keyClick(grid.inPlaceEditor(), Qt::Key_Return);
        QVERIFY(!grid.isEditing());
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0], (QVariantList{2, 2}));
        QCOMPARE(ended[0], (QVariantList{2, 2}));
        QCOMPARE(table.text(2, 2), std::string("abc"));
        // Focus follows the edited cell.
        QCOMPARE(table.focusRow(), 2);
        // Escape ends the edit too, without taking the text.
        grid.editCell(1, 1, 0, 1);
        QCOMPARE(grid.editorSelection(), std::make_pair(0, 1));
        QTest::keyClicks(grid.inPlaceEditor(), "zz");
        QTest::keyClick(grid.inPlaceEditor(), Qt::Key_Escape);
        // editEnded also fires for an edit given up with Escape, while "v1" stays.
        QCOMPARE(ended.size(), 2);
        QCOMPARE(table.text(1, 1), std::string("v1"));
    }

    void dropDownOffersOnlyItsChoices() {
        CellTable table = makeTable(2);
        table.setType(1, 1, CellType::DropDown);
        table.setChoices(1, 1,
                         std::make_shared<std::vector<std::string>>(
                             std::vector<std::string>{"4000", "8000", "12000"}));
        table.setText(1, 1, "8000");
        GridView grid(table);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.editCell(1, 1, 0, 0);
        auto* combo = qobject_cast<QComboBox*>(grid.inPlaceEditor());
        QVERIFY(combo);
        // The combo cannot be typed into, so only the listed choices can be entered.
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QString("8000"));
        // Index 2 is "12000"; endEdit commits it.
        combo->setCurrentIndex(2);
        grid.endEdit();
        QCOMPARE(table.text(1, 1), std::string("12000"));
    }

    // Paste and cut write only what the cell could take from its editor.
    void pasteAndCutKeepDropDownsInsideTheirChoices() {
        CellTable table = makeTable(3);
        for (int r = 1; r <= 3; ++r) {
            table.setType(r, 1, CellType::DropDown);
            table.setChoices(r, 1,
                             std::make_shared<std::vector<std::string>>(
                                 std::vector<std::string>{"4000", "8000"}));
            table.setText(r, 1, "4000");
        }
        table.setText(3, 2, "kept");
        table.setReadOnly(3, 2, true);
        GridView grid(table);
        QApplication::clipboard()->setText("8000\tn1\n9999\tn2\n\tn3\n");
        grid.setCurrentIndex(grid.model()->index(0, 0));
        grid.paste();
        QCOMPARE(table.text(1, 1), std::string("8000"));
        QCOMPARE(table.text(2, 1), std::string("4000")); // not one of the choices
        QCOMPARE(table.text(3, 1), std::string("4000"));
        QCOMPARE(table.text(2, 2), std::string("n2"));
        QCOMPARE(table.text(3, 2), std::string("kept")); // read-only

        // Cut copies every selected cell, then clears only what each cell would take: drop-downs
        // keep their value and the read-only cell keeps "kept".
        grid.selectAll();
        grid.cut();
        QCOMPARE(QApplication::clipboard()->text(), QString("8000\tn1\n4000\tn2\n4000\tkept\n"));
        QCOMPARE(table.text(1, 1), std::string("8000")); // an empty value is no choice
        QCOMPARE(table.text(1, 2), std::string());
        QCOMPARE(table.text(3, 2), std::string("kept"));
    }

    void readOnlyCellsOpenNoEditor() {
        CellTable table = makeTable(2);
        table.setReadOnly(1, 2, true);
        GridView grid(table);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.editCell(1, 2, 0, 0);
        QVERIFY(!grid.isEditing());
    }

    void copyAndPasteAsTabSeparatedText() {
        CellTable table = makeTable(4);
        // A multi-line text is copied in quotes with its CR LF inside, while rows are separated by
        // LF alone.
        table.setType(1, 2, CellType::MultiLine);
        table.setText(1, 2, "two\r\nlines");
        GridView grid(table);
        grid.selectAll();
        grid.copy();
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("v1\t\"two\r\nlines\"\nv2\t\nv3\t\nv4\t\n"));

        QApplication::clipboard()->setText("a\tb\nc\td\ne\tf\n");
        QSignalSpy pasted(&grid, &GridView::cellsPasted);
        grid.setCurrentIndex(grid.model()->index(2, 0));
        // Pasting at table row 3 leaves two rows; the third line is dropped and no row is added,
        // so the table still has 5 rows, and cellsPasted fires once for the whole paste.
        grid.paste(); // rows 3..4 take the first two lines; the third has no row left
        QCOMPARE(table.text(3, 1), std::string("a"));
        QCOMPARE(table.text(4, 2), std::string("d"));
        QCOMPARE(table.rowCount(), 5);
        QCOMPARE(pasted.size(), 1);

        grid.clearSelection();
        grid.setCurrentIndex(grid.model()->index(0, 0));
        // One selected cell: cut puts just "v1" on the clipboard and empties it.
        grid.selectionModel()->select(grid.model()->index(0, 0), QItemSelectionModel::Select);
        grid.cut();
        QCOMPARE(table.text(1, 1), std::string());
        QCOMPARE(QApplication::clipboard()->text(), QString("v1\n"));
    }

    // The keys of the Edit menu work on the selected cells, not only the menu.
    void clipboardKeysActOnTheSelection() {
        CellTable table = makeTable(3);
        GridView grid(table);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setCurrentIndex(grid.model()->index(0, 0));
        // setCurrentIndex also selects that cell, so Ctrl+C copies only "v1".
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("v1\n"));

        grid.setCurrentIndex(grid.model()->index(2, 1));
        QSignalSpy pasted(&grid, &GridView::cellsPasted);
        // Pasted at model (2,1), which is table row 3, column 2.
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(table.text(3, 2), std::string("v1"));
        QCOMPARE(pasted.size(), 1);

        grid.clearSelection(); // the pasted range stays selected
        grid.setCurrentIndex(grid.model()->index(1, 0));
        QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(table.text(2, 1), std::string());
        QCOMPARE(QApplication::clipboard()->text(), QString("v2\n"));
    }

    void rowsAreFittedOnlyWhenInView() {
        // Every 10th of 100000 rows holds three lines, so fitting each row would be costly; only
        // rows in view are fitted.
        const int rows = 100000;
        CellTable table = makeTable(rows);
        for (int r = 1; r <= rows; r += 10) {
            table.setType(r, 2, CellType::MultiLine);
            table.setText(r, 2, "first\r\nsecond\r\nthird");
        }
        GridView grid(table);
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTRY_VERIFY(grid.rowFitted(1));
        // Model row 0 (table row 1) holds three lines, model row 1 only one.
        QVERIFY(grid.rowHeight(0) > grid.rowHeight(1)); // three lines against one
        QVERIFY(!grid.rowFitted(rows));
        grid.ensureVisible(rows, 1);
        QTRY_VERIFY(grid.rowFitted(rows));
        int fitted = 0;
        for (int r = 1; r <= rows; ++r)
            fitted += grid.rowFitted(r) ? 1 : 0;
        // After viewing the start and the end, fewer than 200 of the 100000 rows have been fitted.
        QVERIFY2(fitted < 200, qPrintable(QString::number(fitted)));
    }

    void printsToPdf() {
        CellTable table = makeTable(300);
        GridView grid(table);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("grid.pdf");
        QVERIFY(grid.exportPdf(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every PDF file begins with "%PDF".
        QVERIFY(file.read(4) == "%PDF");
        QVERIFY(file.size() > 1000);
        // The rows are printed at the size they have on the screen, not at
        // the printer's pixel size: 300 of them take several pages.
        const int pages = pageCount(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    }

    void exportReportsAFileItCouldNotWrite() {
        CellTable table = makeTable(3);
        GridView grid(table);
        QTemporaryDir dir;
        // A path that is a folder fails, and so does one whose parent folder does not exist.
        QVERIFY(!grid.exportPdf(dir.path())); // a folder, not a file
        QVERIFY(!grid.exportPdf(dir.filePath("missing/grid.pdf")));
    }

    // A grid with no data rows, and one whose rows were all removed.
    void emptyGridsTakeEveryCommand() {
        CellTable table = makeTable(2);
        GridView grid(table);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Only the header row is left; copy, cut, paste and export must still work with no data
        // rows.
        table.removeRows(1, 2);
        QCOMPARE(grid.model()->rowCount(), 0);
        QApplication::clipboard()->setText("x\ty\n");
        grid.selectAll();
        grid.copy();
        grid.cut();
        grid.paste();
        QTemporaryDir dir;
        QVERIFY(grid.exportPdf(dir.filePath("empty.pdf")));
        // With no rows at all there is also no header row, so the header texts come back empty.
        table.setRowCount(0); // the header row too
        QCOMPARE(grid.model()->rowCount(), 0);
        QCOMPARE(grid.verticalHeader()->count(), 0);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QString());
        table.setRowCount(3);
        // Three table rows give two data rows again, and the vertical header follows.
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.verticalHeader()->count(), 2);
        // Lets queued events run on the regrown table before the grid is destroyed.
        QTest::qWait(20);
    }
};

// Creates the QApplication and runs every private slot in order.
QTEST_MAIN(GridViewTest)
#include "grid_view_test.moc"

/*
 * Tests the parameter and register editor widgets on their own, with a ScriptedOperator and a bare
 * AppState instead of the application. The three cases are a new parameter set and its saved file,
 * the refusal of a malformed parameter file, and row removal and insertion by keyboard in the
 * register editor. Each test that touches files makes its own temporary directory with mkdtemp and
 * removes it at the end.
 */
#include "app/app_state.h"
#include "documents/parameter_editor_widget.h"
#include "documents/parameter_view.h"
#include "documents/register_editor_widget.h"
#include "documents/register_view.h"
#include "grid/grid_view.h"
#include "scripted_operator.h"

#include <QtTest>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace quendal;

class ParamsEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void parameterEditorShowsDefaultsAndAddsASet();
    void parameterEditorRefusesABrokenFile();
    void registerEditorKeysChangeRows();
};

void ParamsEditorsTest::parameterEditorShowsDefaultsAndAddsASet() {
    test::ScriptedOperator op;
    AppState state;
    gui::ParameterEditorWidget editor(op, state, Language::English);
    QVERIFY(editor.openNew("Parame1"));
    editor.show();
    // A new set starts with 49 rows, and adding a set doubles that to 98.
    QCOMPARE(editor.grid()->model()->rowCount(), 49);
    QCOMPARE(editor.table().cell(7, 1).type, CellType::DropDown);
    QCOMPARE(editor.grid()->model()->headerData(0, Qt::Vertical).toString(), QString("1P1"));
    editor.addParameterSet();
    QCOMPARE(editor.grid()->model()->rowCount(), 98);
    QVERIFY(editor.isWindowModified());

    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/quendal-gui-params-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    QVERIFY(editor.saveAs(dir / "two.apa"));
    std::ifstream in(dir / "two.apa", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    QCOMPARE(std::count(bytes.begin(), bytes.end(), '$'), 49L);
    std::filesystem::remove_all(dir);
}

void ParamsEditorsTest::parameterEditorRefusesABrokenFile() {
    char pattern[] = "/tmp/quendal-gui-params-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    std::ofstream(dir / "broken.apa", std::ios::binary) << "1\r\n2\r\n";
    test::ScriptedOperator op;
    AppState state;
    gui::ParameterEditorWidget editor(op, state, Language::English);
    // Two bare lines are refused with exactly one message to the operator.
    QVERIFY(!editor.openFile(dir / "broken.apa"));
    QCOMPARE(op.messages.size(), std::size_t(1));
    std::filesystem::remove_all(dir);
}

void ParamsEditorsTest::registerEditorKeysChangeRows() {
    char pattern[] = "/tmp/quendal-gui-params-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    std::ofstream(dir / "r.are", std::ios::binary) << "1\r\n2\r\n3\r\n$3,1\r\nthird\r\n";
    test::ScriptedOperator op;
    AppState state;
    gui::RegisterEditorWidget editor(op, state);
    QVERIFY(editor.openFile(dir / "r.are"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The $3,1 line makes the text after it the comment of row 3.
    QCOMPARE(editor.logic().comment(3), std::string("third"));

    editor.table().setFocus(2, 1);
    // Ctrl+Y on row 2 removes it: the count falls from 3 to 2, and the former row 3, with value
    // "3", moves up to row 2.
    QTest::keyClick(editor.grid(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.logic().rowCount(), 2);
    QCOMPARE(editor.logic().value(2), std::string("3"));
    QVERIFY(editor.isWindowModified());

    editor.table().setFocus(2, 1);
    // Return on row 2 adds a row, from 2 to 3, and moves the focus to row 3.
    QTest::keyClick(editor.grid(), Qt::Key_Return);
    QCOMPARE(editor.logic().rowCount(), 3);
    QCOMPARE(editor.table().focusRow(), 3);
    std::filesystem::remove_all(dir);
}

QTEST_MAIN(ParamsEditorsTest)
#include "params_editors_test.moc"

/*
 * Drives CMotionCreator in a shown window, with a scripted operator, an in-memory settings store
 * and a controller link that gets no replies. services() hands the creator the link, state,
 * settings and operator, plus a factory that builds a ProgramEditorWidget from the state's
 * received lines; generate() calls that factory, and the fixture keeps the editor so tests can
 * read its rows. Each test starts from a fresh state and a new drawing named Motion1, then checks
 * drawing with the mouse, selection marking the generated row, deletion, the parameter dialog and
 * its language, stored dividers, import, painting only what is visible, and the disabled arc
 * commands.
 */
#include "app/app_state.h"
#include "app/memory_profile_store.h"
#include "app/string_table.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "link/controller_link.h"
#include "motion/c_motion_creator.h"
#include "motion/c_motion_parameter.h"
#include "motion/motion_canvas.h"
#include "scripted_operator.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace quendal;
using namespace quendal::gui;

class MotionCreatorTest : public QObject {
    Q_OBJECT

private:
    // Records every message the creator shows, read back through op.messages.
    test::ScriptedOperator op;
    // Declared after op, because it is built from op.
    ControllerLink link{op};
    AppState state;
    MemoryProfileStore settings;
    // Owned here and replaced each time the creator's factory runs.
    std::unique_ptr<ProgramEditorWidget> editor;
    std::unique_ptr<CMotionCreator> creator;

    CMotionCreator::Services services() {
        // Each call replaces the previous editor, fills it with the received lines under the
        // transfer name, and gives the creator a raw pointer while the fixture keeps ownership.
        return {link, state, settings, op, [this]() -> QWidget* {
                    editor = std::make_unique<ProgramEditorWidget>(op, state.controllerType);
                    editor->openReceived(state.receivedLines, state.transferName);
                    return editor.get();
                }};
    }

    QPoint pixel(DrawPoint p) const {
        // Goes through the canvas's current geometry, so clicks land on drawing points whatever
        // the zoom.
        const PixelPoint px = creator->canvas()->geometry().toPixel(p);
        return {px.x, px.y};
    }

private slots:
    void init() {
        // One fixture runs every test, so the state is reset here.
        state = AppState{};
        state.controllerType = ControllerType::QraWra;
        op.messages.clear();
        creator = std::make_unique<CMotionCreator>(services());
        creator->resize(800, 600);
        QVERIFY(creator->openNew("Motion1"));
        creator->show();
        // Waits until the window is on screen, so mouse clicks reach the canvas.
        QVERIFY(QTest::qWaitForWindowExposed(creator.get()));
    }

    void cleanup() {
        // Cleared first, so the creator is destroyed with no unsaved drawing pending.
        creator->document().setModified(false);
        // The creator goes before the editor whose pointer it holds.
        creator.reset();
        editor.reset();
    }

    void drawingWithTheMouseAppendsLinesFromThePathEnd() {
        creator->action(CMotionCreator::CmdDrawLine)->trigger();
        QCOMPARE(creator->mouseMode(), CMotionCreator::DrawLine);
        // Away from the axis lines: a press there drags the axis instead.
        QTest::mouseClick(creator->canvas(), Qt::LeftButton, {}, pixel({4000, 1000}));
        // Sent 500 ms after the previous click, so the two clicks do not form a double click.
        QTest::mouseClick(creator->canvas(), Qt::LeftButton, {}, pixel({8000, 3000}), 500);
        // The Shift click adds no line: the count below stays at two.
        QTest::mouseClick(creator->canvas(), Qt::LeftButton, Qt::ShiftModifier, pixel({0, 2000}),
                          500);
        const auto& objects = creator->document().objects();
        QCOMPARE(objects.size(), std::size_t(2));
        // The first line starts at the origin in an empty drawing; each later line starts where
        // the last one ended.
        QCOMPARE(objects[0].start, (DrawPoint{0, 0}));
        QCOMPARE(objects[0].end, (DrawPoint{4000, 1000}));
        QCOMPARE(objects[1].start, (DrawPoint{4000, 1000}));
        QCOMPARE(objects[1].end, (DrawPoint{8000, 3000}));
        QVERIFY(creator->document().modified());
        QVERIFY(creator->infoPanel()->toPlainText().contains("Anzahl Objekte: 2"));
    }

    void selectingMarksTheGeneratedProgramRow() {
        MotionEditing::drawLine(creator->document(), {4000, 0});
        MotionEditing::drawLine(creator->document(), {4000, 2000});
        // Calls the factory from services(), so editor now holds the generated program.
        creator->generate();
        QVERIFY(editor);
        QCOMPARE(creator->generatedEditor(), editor.get());
        QCOMPARE(editor->table().text(1, CQuendalCommView::ProgramColumn), std::string("IS"));
        // The second line moves by 0 in X and 2000 in Y from (4000, 0), which is what row 4 shows.
        QCOMPARE(editor->table().text(4, CQuendalCommView::ProgramColumn),
                 std::string("X0 Y2000 H"));

        // (4000, 1000) lies on the second line, so object 1 is selected: row 4 is marked green
        // while row 3 keeps the window colour.
        QTest::mouseClick(creator->canvas(), Qt::LeftButton, {}, pixel({4000, 1000}));
        QCOMPARE(creator->selection(), std::optional<std::size_t>(1));
        QCOMPARE(editor->table().background(4, CQuendalCommView::ProgramColumn),
                 Colour::fromRgb(0, 255, 0));
        QCOMPARE(editor->table().background(3, CQuendalCommView::ProgramColumn), Colour::window());
        QVERIFY(creator->infoPanel()->toPlainText().contains("Ende : X=4000, Y=2000"));

        // A click far from every object clears both the selection and the mark.
        QTest::mouseClick(creator->canvas(), Qt::LeftButton, {}, pixel({-4000, -4000}));
        QCOMPARE(creator->selection(), std::nullopt);
        QCOMPARE(editor->table().background(4, CQuendalCommView::ProgramColumn), Colour::window());
    }

    void deleteKeyRemovesTheSelectedObject() {
        MotionEditing::drawLine(creator->document(), {4000, 0});
        creator->select(0);
        QTest::keyClick(creator->canvas(), Qt::Key_Delete);
        QVERIFY(creator->document().objects().empty());
    }

    void parameterDialogChangesTheSelectedLine() {
        MotionEditing::drawLine(creator->document(), {4000, 0});
        creator->select(0);
        // The hook gets the dialog, fills fields 1388 and 1389 and returns true; editSelected then
        // applies them.
        creator->runParameterDialog = [](CMotionParameter& dialog) {
            dialog.field(1388)->setText("100");
            dialog.field(1389)->setText("50.5");
            return true;
        };
        QVERIFY(creator->editSelected());
        // The two fields set the selected line's end to X 100 and Y 50.5.
        QCOMPARE(creator->document().objects()[0].end, (DrawPoint{100, 50.5}));
    }

    void parameterDialogFollowsTheLanguage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("german");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("line") << int(CDrawObj::Line)
                              << QStringList{"Parameter Linie", "Start", "Ende"}
                              << QStringList{"Curve Parameters", "Start", "End"};
        QTest::newRow("arc cw") << int(CDrawObj::ArcCw)
                                << QStringList{"Parameter Kreis CW", "Radius:", "Startpunkt in °:",
                                               "Sektor in °:", "Mitte X - Y:"}
                                << QStringList{"Circle Parameters CW",
                                               "Radius:", "Starting point in °:", "Sector in °:",
                                               "Center X - Y:"};
        QTest::newRow("arc ccw") << int(CDrawObj::ArcCcw)
                                 << QStringList{"Parameter Kreis CCW", "Radius:",
                                                "Startpunkt in °:", "Sektor in °:", "Mitte X - Y:"}
                                 << QStringList{"Circle Parameters CCW",
                                                "Radius:", "Starting point in °:", "Sector in °:",
                                                "Center X - Y:"};
    }

    // Title, then the row labels from top to bottom.
    void parameterDialogFollowsTheLanguage() {
        QFETCH(int, kind);
        QFETCH(QStringList, german);
        QFETCH(QStringList, english);
        const CDrawObj obj =
            kind == CDrawObj::Line
                ? CDrawObj::line({0, 0}, {10, 5})
                : CDrawObj::arc(kind, {0, 0}, 10, 0, kind == CDrawObj::ArcCw ? -90 : 90);
        CMotionParameter dialog(obj, NumberFormat(2));
        auto shown = [&dialog] {
            QStringList texts{dialog.windowTitle()};
            const auto* form = dialog.findChild<QFormLayout*>();
            for (int row = 0; row < form->rowCount(); ++row)
                texts << qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget())
                             ->text();
            return texts;
        };
        StringTable::instance().setLanguage(Language::German);
        QCOMPARE(shown(), german);
        StringTable::instance().setLanguage(Language::English);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &change);
        // German is set back before the texts are read, so English texts can only come from the
        // dialog relabelling itself when the LanguageChange event arrived.
        StringTable::instance().setLanguage(Language::German);
        QCOMPARE(shown(), english);
        // Relabelling keeps the fields: 1389 for a line, 1385 for an arc.
        QVERIFY(dialog.field(kind == CDrawObj::Line ? 1389 : 1385)); // every field still there
    }

    void setStoresTheDividers() {
        // 1000 in dividerField(false) is stored as MCScaleX 1000.0 and MCScaleY 500.0, half of it,
        // each with one decimal, and becomes the canvas's X scale.
        creator->dividerField(false)->setText("1000");
        creator->applyDividers();
        QCOMPARE(settings.readString("Settings", "MCScaleX").value_or(""), std::string("1000.0"));
        QCOMPARE(settings.readString("Settings", "MCScaleY").value_or(""), std::string("500.0"));
        QCOMPARE(creator->canvas()->geometry().scaleX, 1000.0);
    }

    void importReplacesTheDrawingAndReports() {
        MotionEditing::drawLine(creator->document(), {1, 1});
        const auto dir = std::filesystem::path(QUENDAL_FIXTURES_DIR) / "drawings";
        // Importing replaces the line drawn above.
        QVERIFY(creator->importDrawing(dir / "ezdxf_r2000_traps.dxf", false));
        QVERIFY(creator->document().objects().size() > 10);
        // The operator's last message reports the counts.
        QCOMPARE(op.messages.back().text, std::string("Imported 13 objects; skipped 1 TEXT"));
        QVERIFY(creator->document().modified());

        const std::size_t before = creator->document().objects().size();
        // A missing file fails and leaves the drawing as it was.
        QVERIFY(!creator->importDrawing(dir / "missing.plt", true));
        QCOMPARE(creator->document().objects().size(), before);
    }

    void paintsOnlyWhatIsVisible() {
        auto& objects = creator->document().objects();
        // 100000 short lines, 100 units apart along X, far more than fit on the canvas.
        for (int i = 0; i < 100000; ++i)
            objects.push_back(CDrawObj::line({i * 100.0, 0}, {i * 100.0 + 50, 10}));
        creator->canvas()->repaint();
        const std::size_t painted = creator->canvas()->paintedObjects();
        QVERIFY(painted > 0);
        // Fewer than 2000 painted shows that the canvas skipped the objects outside its view.
        QVERIFY(painted < 2000);
    }

    void arcCommandsNeedArcSupport() {
        QVERIFY(!creator->action(CMotionCreator::CmdDrawArcCw)->isEnabled()); // no reply: no arcs
        // Select is the checked mouse mode from the start.
        QVERIFY(creator->action(CMotionCreator::CmdSelect)->isChecked());
    }
};

QTEST_MAIN(MotionCreatorTest)
#include "motion_creator_test.moc"

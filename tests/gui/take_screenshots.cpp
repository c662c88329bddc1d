// Saves pictures of the main window with direct mode and a program editor
// tiled, in German and in English, talking to a simulated controller:
// take_screenshots OUTPUT_DIR.
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/memory_profile_store.h"
#include "app/message_boxes.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "grid/cell_table.h"

#include "live/direkt_betrieb.h"
#include "live/sub_combo_box.h"
#include <QFile>
#include <QTemporaryDir>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>

#include <cstdio>

using namespace quendal;

namespace {

// shootAbout takes no directory of its own, so main copies the output directory here before the
// first shoot; about.png is saved into it.
QDir s_outDir;

// Fills the direct-mode entry and presses Return the way a user would. It then waits 150 ms while
// events are processed, so the controller's reply can reach the view before the next command or
// the picture.
void typeCommand(CDirektBetrieb& view, const QString& command) {
    view.entry()->setEditText(command);
    QTest::keyClick(view.entry()->lineEdit(), Qt::Key_Return);
    QTest::qWait(150);
}

// The about box as Help › About shows it, with the program's icon.
bool shootAbout(CMainFrame& frame) {
    QString text;
    // The responder captures the text About would show and answers Ok, so no modal box blocks
    // runCommand. It is cleared straight after, leaving later message boxes unaffected by it.
    MessageBoxes::setResponder([&text](const QString& shown, Buttons, MessageIcon) {
        text = shown;
        return Answer::Ok;
    });
    frame.runCommand(cmd::About);
    MessageBoxes::setResponder({});
    // A real box is then built from the captured text, so it can be shown and grabbed carrying the
    // program's icon at 64 by 64 pixels.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, &frame);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.show();
    // The 200 ms wait lets the box be laid out and painted before grab().
    QTest::qWait(200);
    return box.grab().save(s_outDir.filePath("about.png"));
}

// Builds a fresh application on an in-memory profile for each language, so the two runs share no
// settings. Only the English run also produces about.png.
bool shoot(const QString& file, Language language, const std::string& pty) {
    auto store = std::make_unique<MemoryProfileStore>();
    store->writeInt("Settings", "StrgType", 0);
    // In this profile, Language 1 selects English and 0 selects German.
    store->writeInt("Settings", "Language", language == Language::English ? 1 : 0);
    CQuendalCommApp app(std::move(store));
    app.setSessionPort(QString::fromStdString(pty), "115200, n, 8, 1");
    app.start({}, false);
    CMainFrame& frame = *app.mainFrame();
    frame.resize(1100, 640);
    frame.runCommand(cmd::DirectMode);
    auto* view = qobject_cast<CDirektBetrieb*>(frame.mdiArea()->subWindowList().value(0)->widget());
    if (!view)
        return false;
    typeCommand(*view, "ivr");
    typeCommand(*view, "ic1r");
    // The temporary directory, with DEMO.apr in it, is removed when shoot returns; openDocument
    // reads the file before then.
    QTemporaryDir dir;
    QFile program(dir.filePath("DEMO.apr"));
    if (!program.open(QIODevice::WriteOnly))
        return false;
    program.write("XP20S100\r\nX10\r\nY20 X5\r\nX-5\r\nY-20\r\n");
    program.close();
    app.openDocument(program.fileName());
    // If the active window is a program editor, one row is given the breakpoint colour so the
    // picture shows it; otherwise the shot goes on without it.
    if (auto* editor =
            qobject_cast<gui::ProgramEditorWidget*>(frame.mdiArea()->activeSubWindow()->widget()))
        editor->table().setBackground(3, 0, CQuendalCommView::BreakpointColour);
    frame.runCommand(cmd::WindowTile);
    QTest::qWait(300);
    // Because of short-circuit evaluation, about.png is only attempted for English and only after
    // the main picture has saved.
    return frame.grab().save(file) && (language != Language::English || shootAbout(frame));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    s_outDir = out;
    // A single simulator serves both runs, and each application opens its pseudo-terminal as its
    // port.
    SimulatedController simulator(ControllerType::QraWra);
    std::string error;
    if (!simulator.start(error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 1;
    }
    // With &&, the English shot is skipped once the German one fails.
    const bool ok = shoot(out.filePath("main-de.png"), Language::German, simulator.pty()) &&
                    shoot(out.filePath("main-en.png"), Language::English, simulator.pty());
    return ok ? 0 : 1;
}

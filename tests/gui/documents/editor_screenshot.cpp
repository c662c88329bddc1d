// Draws the program editor with a marked long line, a multi-line comment and
// the search dialog on a hit into a PNG (default docs/editor.png):
//   xvfb-run -a build/debug/tests/gui/editor_screenshot docs/editor.png
#include "app/string_table.h"
#include "documents/c_dlg_suchen.h"
#include "documents/program_editor_widget.h"
#include "grid/grid_view.h"
#include "scripted_operator.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>

using namespace quendal;

// One event loop does the work: the first timer opens the search dialog and searches, the nested
// one grabs both widgets and draws them into one image, and the exit code is 0 if the PNG was
// written, 1 if not.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString output =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/editor.png");
    // English strings, so the dialog title and labels in the picture are English.
    StringTable::instance().setLanguage(Language::English);

    // The directory and the file in it live until main returns, through the whole event loop.
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath("demo.apr").toStdString();
    // Row 3's G1 line has 35 characters, over the 32-character limit, so it is marked; each
    // "$row,count" block makes the next count lines the comment of that row.
    std::ofstream(file, std::ios::binary)
        << "ITS1\r\nDEF X1000 F2000\r\nG1 X12500 Y4000 F1200 A90 W1 ZZ3 Q7\r\nWAIT I3\r\n"
           "G1 X0 Y0\r\nM30\r\n"
           "$2,1\r\nStart values for both axes\r\n"
           "$3,3\r\nFirst approach: longer than 32 characters,\r\nmarked for QRA/WRA.\r\n"
           "  Indented note line\r\n"
           "$5,1\r\nBack to the origin\r\n";

    test::ScriptedOperator op;
    gui::ProgramEditorWidget editor(op, ControllerType::QraWra);
    editor.resize(860, 320);
    editor.openFile(file);
    editor.show();

    // The search waits 300 ms, until the loop runs and the editor is on screen.
    QTimer::singleShot(300, [&] {
        editor.showSearch();
        gui::CDlgSuchen* search = editor.searchDialog();
        search->searchField()->setEditText("X0");
        search->search();
        // Lets the search draw its hit before the second delay starts.
        QApplication::processEvents();
        // search and output are copied because the outer lambda has returned when this one runs;
        // editor lives in main.
        QTimer::singleShot(300, [&editor, search, output] {
            QPixmap shot = editor.grab();
            const QPixmap dialog = search->grab();
            // No window manager under Xvfb: draw the dialog with a plain frame.
            QPainter painter(&shot);
            // Bottom-right corner, 12 px in, leaving room for a 22 px title bar above the dialog.
            const QPoint at(shot.width() - dialog.width() - 12,
                            shot.height() - dialog.height() - 12);
            const QRect title(at.x(), at.y() - 22, dialog.width(), 22);
            painter.fillRect(title.adjusted(-1, 0, 1, 0), QColor(60, 90, 140));
            painter.setPen(Qt::white);
            painter.drawText(title.adjusted(8, 0, 0, 0), Qt::AlignVCenter, search->windowTitle());
            painter.drawPixmap(at, dialog);
            painter.setPen(QColor(60, 90, 140));
            // -23 takes the frame up over the 22 px title bar and one pixel more.
            painter.drawRect(QRect(at, dialog.size()).adjusted(-1, -23, 0, 0));
            painter.end();
            const bool saved = shot.save(output, "PNG");
            QApplication::exit(saved ? 0 : 1);
        });
    });
    return QApplication::exec();
}

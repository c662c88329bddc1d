// Saves pictures of the main window with direct mode open, in German and in
// English, talking to a simulated controller: take_screenshots OUTPUT_DIR.
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/memory_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "live/direkt_betrieb.h"
#include "live/sub_combo_box.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cstdio>

using namespace quendal;

namespace {

void typeCommand(CDirektBetrieb& view, const QString& command) {
    view.entry()->setEditText(command);
    QTest::keyClick(view.entry()->lineEdit(), Qt::Key_Return);
    QTest::qWait(150);
}

bool shoot(const QString& file, Language language, const std::string& pty) {
    auto store = std::make_unique<MemoryProfileStore>();
    store->writeInt("Settings", "StrgType", 0);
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
    frame.mdiArea()->subWindowList()[0]->move(10, 10);
    typeCommand(*view, "ivr");
    typeCommand(*view, "ic1r");
    QTest::qWait(300);
    return frame.grab().save(file);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    SimulatedController simulator(ControllerType::QraWra);
    std::string error;
    if (!simulator.start(error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 1;
    }
    const bool ok = shoot(out.filePath("main-de.png"), Language::German, simulator.pty()) &&
                    shoot(out.filePath("main-en.png"), Language::English, simulator.pty());
    return ok ? 0 : 1;
}

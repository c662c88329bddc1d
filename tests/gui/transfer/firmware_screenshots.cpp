// Saves a picture of the firmware update dialog after both indexers of a
// simulated VKL controller were loaded (firmware.png).
// firmware_screenshots OUTPUT_DIR, under a virtual X server.
#include "app/file_dialogs.h"
#include "app/firmware_string_ids.h"
#include "app/main_frame.h"
#include "app/memory_profile_store.h"
#include "app/message_boxes.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "firmware_test_files.h"
#include "transfer/c_dlg_fw_update.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fstream>

using namespace quendal;

// Starts a simulated VKL controller, writes a generated indexer HEX file into a temporary folder,
// and runs the application on the simulator's pseudo-terminal with its settings held in memory.
// Every message box is answered Ok and every file dialog with that HEX path, so the click on the
// delete-and-load button runs with no one at the screen. After a 200 ms wait the dialog is grabbed
// into firmware.png. The exit code is 1 when the simulator fails to start or the picture cannot be
// saved, and 0 otherwise.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    SimulatedController simulator(ControllerType::Vkl);
    std::string error;
    if (!simulator.start(error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 1;
    }
    QTemporaryDir folder;
    const QString hex = folder.filePath("INDEXER.HEX");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the dialog reads the file.
    std::ofstream(hex.toStdString(), std::ios::binary)
        << test::vklHexFile(test::patternBytes(0x68000, 0x6000), 0x7FFF0);
    auto store = std::make_unique<MemoryProfileStore>();
    store->writeInt("Settings", "StrgType", static_cast<int>(ControllerType::Vkl));
    store->writeInt("Settings", "Language", 1);
    CQuendalCommApp app(std::move(store));
    app.setSessionPort(QString::fromStdString(simulator.pty()), "115200, n, 8, 1");
    app.start({}, false);
    MessageBoxes::setResponder([](const QString&, Buttons, MessageIcon) { return Answer::Ok; });
    FileDialogs::setResponder([&](const FileDialogs::Request&) { return hex; });

    CDlgFWUpdate dialog(app, app.mainFrame());
    dialog.update().setWaits({{}, {}, {}, {}});
    dialog.show();
    dialog.button(sid::DeleteAndLoadIndexers)->click();
    QTest::qWait(200);
    return dialog.grab().save(out.filePath("firmware.png")) ? 0 : 1;
}

// Saves pictures of the NornCard dialogs against a simulated PRQ-alpha
// controller: the card's program list (card-programs.png) and the format
// wait (card-format.png). card_screenshots OUTPUT_DIR, under a virtual X server.
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/memory_profile_store.h"
#include "app/message_boxes.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "memory_card.h"
#include "sim_bus.h"
#include "transfer/busy_wait_dialog.h"
#include "transfer/c_dlg_rec_program.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace quendal;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    SimulatedController simulator(ControllerType::PrqAlpha);
    std::string error;
    if (!simulator.start(error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 1;
    }
    {
        const auto lock = simulator.bus().lock();
        auto& card = simulator.bus().controller(0).state<sim::MemoryCard>();
        card.put('P', "DEMO", {"VA 1000", "MA 2000", "WA 50"});
        card.put('P', "PALLET", std::vector<std::string>(42, "MR 10"));
        card.put('A', "SETUP", {"1"});
        card.put('P', "HOME", {"RF"});
        card.formatTime = std::chrono::milliseconds(1500);
    }
    auto store = std::make_unique<MemoryProfileStore>();
    store->writeInt("Settings", "StrgType", static_cast<int>(ControllerType::PrqAlpha));
    store->writeInt("Settings", "Language", 1);
    CQuendalCommApp app(std::move(store));
    app.setSessionPort(QString::fromStdString(simulator.pty()), "115200, n, 8, 1");
    app.start({}, false);
    CMainFrame& frame = *app.mainFrame();
    MessageBoxes::setResponder([](const QString&, Buttons, MessageIcon) { return Answer::Ok; });

    bool listSaved = false;
    CDlgRecProgram::setResponder([&](CDlgRecProgram& dialog) {
        dialog.list()->item(1)->setSelected(true);
        dialog.show();
        QTest::qWait(200);
        listSaved = dialog.grab().save(out.filePath("card-programs.png"));
        return false;
    });
    frame.runCommand(cmd::CardReceiveProgram);

    bool waitSaved = false;
    QTimer::singleShot(700, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<BusyWaitDialog*>(widget); wait && wait->isVisible())
                waitSaved = wait->grab().save(out.filePath("card-format.png"));
    });
    frame.runCommand(cmd::CardFormat);
    return listSaved && waitSaved ? 0 : 1;
}

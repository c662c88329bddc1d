// Saves pictures of the power stage sheet and the password dialog, talking to
// a simulated VKL controller: power_screenshots OUTPUT_DIR (run by
// scripts/screenshots.sh) writes power-stage.png and password.png.
#include "app/main_frame.h"
#include "app/memory_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "controller_protection.h"
#include "live/c_endstufen_settings.h"
#include "live/c_passwort.h"
#include "live/power_stage_sheet_dialog.h"
#include "sim_bus.h"
#include "sim_controller.h"

#include <QApplication>
#include <QDir>
#include <QSlider>
#include <QTest>

#include <cstdio>

using namespace quendal;

namespace {

// Shows the widget and waits, so it is laid out and painted before grab(); returns false when the
// PNG cannot be written.
bool save(QWidget& widget, const QDir& out, const QString& name) {
    widget.show();
    QTest::qWait(300);
    return widget.grab().save(out.filePath(name));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The first argument is the output directory; without one, the current directory is used.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    SimulatedController simulator(ControllerType::Vkl);
    std::string error;
    // Without a running simulator there is nothing to picture, so the program exits with 1.
    if (!simulator.start(error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 1;
    }
    {
        const auto lock = simulator.bus().lock();
        auto& protection = simulator.bus().controller(0).state<sim::ControllerProtection>();
        protection.setPassword("demo");
        // A password and two protection flags give the password dialog something to show.
        protection.setProtection(sim::ControllerProtection::Programs |
                                 sim::ControllerProtection::Registers);
    }
    // Settings live only in memory, so no file is written.
    auto store = std::make_unique<MemoryProfileStore>();
    store->writeInt("Settings", "StrgType", static_cast<int>(ControllerType::Vkl));
    store->writeInt("Settings", "Language", 1);
    CQuendalCommApp app(std::move(store));
    // Connects the app to the simulator's pseudo-terminal for this session.
    app.setSessionPort(QString::fromStdString(simulator.pty()), "115200, n, 8, 1");
    app.start({}, false);

    PowerStageSheetDialog sheet(app.link(), 2);
    if (!sheet.start())
        return 1;
    sheet.page(0)->slider(EndstufenSettings::Run)->setValue(18); // Apply lights up
    CPasswort password(app.link());
    if (!password.start())
        return 1;
    // The && skips the second picture once the first fails.
    const bool saved = save(sheet, out, "power-stage.png") && save(password, out, "password.png");
    std::printf("%s\n", saved ? "saved" : "not saved");
    // The exit code follows whether both pictures were saved.
    return saved ? 0 : 1;
}

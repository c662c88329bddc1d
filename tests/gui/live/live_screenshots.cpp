// Saves pictures of the operation window, the I/O monitors (VKL and QRA) and
// the status monitor in German and English, talking to a simulated
// controller: live_screenshots OUTPUT_DIR (run by scripts/screenshots.sh).
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/memory_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "machine_commands.h"
#include "sim_bus.h"
#include "sim_machine.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cstdio>

using namespace quendal;

namespace {

// The machine with something to show: a tripped limit switch, inputs and
// outputs on, a warm power stage.
void prepare(SimulatedController& simulator) {
    // Every change to the machine below is made while holding the bus lock, which is released when
    // the function returns.
    const auto lock = simulator.bus().lock();
    sim::SimController& controller = simulator.bus().controller(0);
    sim::MachineCommands::setAxes(controller, 2);
    sim::SimMachine& machine = sim::MachineCommands::machineOf(controller);
    // Setting axis 1 to its minimum travel is what trips the limit switch that the pictures show.
    machine.axes[1].position = machine.axes[1].minTravel;
    machine.axes[0].temperature = 74;
    for (int n : {1, 4, 7})
        machine.setInput(n, true);
    machine.outputs[1] = '1';
    machine.ad[0] = 700;
}

// Starts a fresh simulator of the given type and runs the program on its pseudo-terminal, with
// that type and language stored in an in-memory profile. It then opens each listed window by its
// command id, grabs it into NAME-de.png or NAME-en.png in out, and closes it. It returns false at
// the first simulator, window or save failure.
bool shoot(const QDir& out, ControllerType type, Language language,
           const std::vector<std::pair<int, QString>>& windows) {
    SimulatedController simulator(type);
    std::string error;
    if (!simulator.start(error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return false;
    }
    prepare(simulator);
    auto store = std::make_unique<MemoryProfileStore>();
    store->writeInt("Settings", "StrgType", static_cast<int>(type));
    // The profile stores the language as 1 for English and 0 for German.
    store->writeInt("Settings", "Language", language == Language::English ? 1 : 0);
    CQuendalCommApp app(std::move(store));
    app.setSessionPort(QString::fromStdString(simulator.pty()), "115200, n, 8, 1");
    app.start({}, false);
    app.mainFrame()->resize(1400, 900);
    const QString suffix = language == Language::English ? "-en.png" : "-de.png";
    for (const auto& [command, name] : windows) {
        QMdiSubWindow* sub = app.mainFrame()->openLiveWindow(command);
        if (!sub)
            return false;
        // Each window is moved to the top left and given 700 ms of the event loop, so its polled
        // values can arrive before the grab.
        sub->move(0, 0);
        QTest::qWait(700);
        if (!sub->grab().save(out.filePath(name + suffix)))
            return false;
        // The 100 ms wait lets the close take effect before the next window opens.
        sub->close();
        QTest::qWait(100);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Pictures go to the directory given as the first argument, or to the current directory when
    // there is none.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    for (Language language : {Language::German, Language::English}) {
        // Because || short-circuits, the first failing run ends the program with exit code 1.
        // Within each language the VKL windows come first, then the QRA monitor.
        if (!shoot(out, ControllerType::Vkl, language,
                   {{cmd::Operation, "operation"},
                    {cmd::IoMonitor, "io-vkl"},
                    {cmd::StatusMonitor, "status"}}) ||
            !shoot(out, ControllerType::QraWra, language, {{cmd::IoMonitor, "io-qra"}}))
            return 1;
    }
    return 0;
}

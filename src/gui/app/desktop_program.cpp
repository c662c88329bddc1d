/*
 * Starts the desktop program. It answers --help and --version without a display, then parses the
 * options and builds the application with its profile store. It can start a simulated controller
 * on a pseudo-terminal and point the session at it, then opens the given files and runs the event
 * loop. Both entry points describe the program and its options through the same two helpers, so
 * the help text and the parsing agree.
 */
#include "app/desktop_program.h"

#include "app/build_info.h"
#include "app/main_frame.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "link/controller_type.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Resident memory of this process in KiB, from /proc.
long residentKib() {
    // The VmRSS line gives the figure in KiB: stol skips the blanks after the label and stops at "
    // kB". -1 means no such line was read, as where /proc is missing.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Holds the three options as objects, so that both entry points register identical definitions
// with their parsers.
struct Options {
    QCommandLineOption settings{"settings", "Use this settings file instead of the user's.",
                                "file"};
    QCommandLineOption report{
        "startup-report",
        "Print the time until the main window shows and the memory in use, then quit."};
    QCommandLineOption simulate{
        "simulate",
        "Talk to a simulated controller (qra, vkl or prq) for this run; the saved port stays.",
        "type"};
};

void describeProgram() {
    QCoreApplication::setOrganizationName("Brightfell GmbH");
    QCoreApplication::setApplicationName("Quendal-Vode");
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1 (build %2)")
            .arg(quendal::BuildInfo::version(), quendal::BuildInfo::build()));
}

void describeOptions(QCommandLineParser& parser, const Options& options) {
    parser.setApplicationDescription(
        "Programs and operates stepper-motor positioning controllers over a serial line or TCP.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.simulate);
    parser.addOption(options.settings);
    parser.addOption(options.report);
    parser.addPositionalArgument("files", "Documents to open.", "[file...]");
}

} // namespace

std::optional<int> DesktopProgram::answerWithoutDisplay(int argc, char** argv) {
    bool asked = false;
    // Only arguments before "--" are looked at, so a file named like an option after it never
    // triggers the early answer.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--") // what follows are file names
            break;
        asked = asked || arg == "--help" || arg == "-h" || arg == "-?" || arg == "--help-all" ||
                arg == "--version" || arg == "-v";
    }
    if (!asked)
        return std::nullopt;
    // A QCoreApplication needs no display, unlike the QApplication that run() is given.
    QCoreApplication core(argc, argv);
    describeProgram();
    QCommandLineParser parser;
    const Options options;
    describeOptions(parser, options);
    parser.process(core); // prints the help or the version and ends the process
    return 0;
}

int DesktopProgram::run(QApplication& application) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    describeProgram();
    QCommandLineParser parser;
    const Options options;
    describeOptions(parser, options);
    // process() also ends the program on an unknown option, before any settings are read.
    parser.process(application);
    const QCommandLineOption& settingsOption = options.settings;
    const QCommandLineOption& reportOption = options.report;
    const QCommandLineOption& simulateOption = options.simulate;

    std::unique_ptr<quendal::ProfileStore> store =
        parser.isSet(settingsOption)
            ? std::make_unique<QSettingsProfileStore>(parser.value(settingsOption))
            : std::make_unique<QSettingsProfileStore>();
    CQuendalCommApp app(std::move(store));
    // The simulator is held in run() so it lives through exec() below and is destroyed only after
    // the event loop ends.
    std::unique_ptr<SimulatedController> simulator;
    if (parser.isSet(simulateOption)) {
        const auto type =
            quendal::controllerTypeFromName(parser.value(simulateOption).toStdString());
        if (!type) {
            std::fprintf(stderr, "quendal-vode: --simulate takes qra, vkl or prq\n");
            // Both failures return before the event loop: 64 for a bad --simulate value, 1 for a
            // simulator that did not start.
            return 64;
        }
        simulator = std::make_unique<SimulatedController>(*type);
        simulator->setProgramLineTime(SimulatedController::kOperatorPace);
        std::string error;
        if (!simulator->start(error)) {
            std::fprintf(stderr, "quendal-vode: simulator: %s\n", error.c_str());
            return 1;
        }
        // The session uses the simulator's pseudo-terminal with a fixed serial setting, and the
        // saved port is left as it was.
        app.setSessionPort(QString::fromStdString(simulator->pty()), "115200, n, 8, 1");
        app.setSessionControllerType(*type);
    }
    app.start(parser.positionalArguments());

    if (parser.isSet(reportOption)) {
        // A zero-delay single shot runs once the event loop turns, after start() returned, so the
        // elapsed time covers the whole start-up. quit() then makes exec() return.
        QTimer::singleShot(0, &application, [&] {
            // The wall clock lets a caller measure from before the process started.
            const auto wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            std::printf("main window shown after %lld ms, resident memory %ld KiB, at %lld ns\n",
                        static_cast<long long>(sinceStart.elapsed()), residentKib(),
                        static_cast<long long>(wall.count()));
            std::fflush(stdout);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}

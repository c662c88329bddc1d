#include "app/desktop_program.h"

#include "app/main_frame.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Resident memory of this process in KiB, from /proc.
long residentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace

int DesktopProgram::run(QApplication& application) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication::setOrganizationName("Brightfell GmbH");
    QApplication::setApplicationName("Quendal-Vode");
    QApplication::setApplicationVersion(QUENDAL_VERSION);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsOption("settings", "Use this settings file instead of the user's.", "file");
    const QCommandLineOption reportOption(
        "startup-report", "Print the time until the main window shows and the memory in use, then quit.");
    parser.addOption(settingsOption);
    parser.addOption(reportOption);
    parser.addPositionalArgument("files", "Documents to open.", "[file...]");
    parser.process(application);

    std::unique_ptr<quendal::ProfileStore> store =
        parser.isSet(settingsOption)
            ? std::make_unique<QSettingsProfileStore>(parser.value(settingsOption))
            : std::make_unique<QSettingsProfileStore>();
    CQuendalCommApp app(std::move(store));
    app.start(parser.positionalArguments());

    if (parser.isSet(reportOption)) {
        QTimer::singleShot(0, &application, [&] {
            std::printf("main window shown after %lld ms, resident memory %ld KiB\n",
                        static_cast<long long>(sinceStart.elapsed()), residentKib());
            std::fflush(stdout);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}

#pragma once
// The desktop program started as an operator starts it, with saved settings
// that name a simulated controller's pseudo-terminal, its type and a language.
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"

#include <QFile>
#include <QSettings>
#include <QString>

#include <memory>

namespace quendal::test {

// The same on a port given by name (a device that may go and come back);
// live windows poll every `intervalMs` when it is given.
inline std::unique_ptr<CQuendalCommApp> startDesktopOnPort(const QString& port, ControllerType type,
                                                           const QString& ini, int language,
                                                           int intervalMs = 0) {
    QFile::remove(ini);
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("Settings/ActiveCom", port);
        settings.setValue("Settings/StrgType", static_cast<int>(type));
        settings.setValue("Settings/Language", language);
        if (intervalMs > 0)
            settings.setValue("Settings/Interval", intervalMs);
    }
    auto app = std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(ini));
    app->start({}, false);
    return app;
}

inline std::unique_ptr<CQuendalCommApp> startDesktopOn(const SimulatedController& controller,
                                                       ControllerType type, const QString& ini,
                                                       int language) {
    return startDesktopOnPort(QString::fromStdString(controller.pty()), type, ini, language);
}

} // namespace quendal::test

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

inline std::unique_ptr<CQuendalCommApp> startDesktopOn(const SimulatedController& controller,
                                                       ControllerType type, const QString& ini,
                                                       int language) {
    QFile::remove(ini);
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("Settings/ActiveCom", QString::fromStdString(controller.pty()));
        settings.setValue("Settings/StrgType", static_cast<int>(type));
        settings.setValue("Settings/Language", language);
    }
    auto app = std::make_unique<CQuendalCommApp>(std::make_unique<QSettingsProfileStore>(ini));
    app->start({}, false);
    return app;
}

} // namespace quendal::test

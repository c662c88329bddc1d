#pragma once

#include "app/profile_store.h"

#include <QSettings>

// The settings kept by QSettings: on Linux an INI file in the user's config
// folder, or the file a test gives.
class QSettingsProfileStore final : public quendal::ProfileStore {
public:
    // The user's settings of "Brightfell GmbH" / "Quendal-Vode".
    QSettingsProfileStore();
    // A settings file of its own (tests, --settings).
    explicit QSettingsProfileStore(const QString& iniFile);

    std::optional<std::string> readString(std::string_view section,
                                          std::string_view key) const override;
    void writeString(std::string_view section, std::string_view key,
                     const std::string& value) override;
    void sync() { m_settings.sync(); }
    QString fileName() const { return m_settings.fileName(); }

private:
    mutable QSettings m_settings;
};

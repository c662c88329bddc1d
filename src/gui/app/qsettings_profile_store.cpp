/*
 * Stores profile values as QSettings keys of the form "section/key", converting between UTF-8
 * standard strings and QString; a missing key reads as nullopt.
 */
#include "app/qsettings_profile_store.h"

namespace {
// Section "A" and key "b" give "A/b", which QSettings keeps as key b in group [A] of the INI file.
QString keyOf(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
} // namespace

QSettingsProfileStore::QSettingsProfileStore()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, "Brightfell GmbH", "Quendal-Vode") {}

QSettingsProfileStore::QSettingsProfileStore(const QString& iniFile)
    : m_settings(iniFile, QSettings::IniFormat) {}

std::optional<std::string> QSettingsProfileStore::readString(std::string_view section,
                                                             std::string_view key) const {
    const QVariant value = m_settings.value(keyOf(section, key));
    if (!value.isValid())
        return std::nullopt;
    // An INI value with commas and no quotes (a file edited by hand:
    // ComParameter=9600, n, 8, 1) reads as a list; it is one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(", ").toStdString();
    return value.toString().toStdString();
}

void QSettingsProfileStore::writeString(std::string_view section, std::string_view key,
                                        const std::string& value) {
    // Every value is written as text, so reads always get a string back.
    m_settings.setValue(keyOf(section, key), QString::fromStdString(value));
}

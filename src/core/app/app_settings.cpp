/*
 * Reads and writes the application settings through m_store: connection and language values in the
 * kSettings section, and window slots in kWindow. Each getter falls back to the kDefaults value
 * when the store has no entry, and some getters also replace out-of-range values with the default.
 * A window slot is stored as a class name under WinPosN, plus _X and _Y coordinates.
 */
#include "app/app_settings.h"

#include <string_view>

namespace quendal {

namespace {

struct Default {
    const char* key;
    const char* value;
};

// The "Settings" keys and the values a missing key reads as.
constexpr Default kDefaults[] = {
    {"StrgType", "1"},           {"ActiveCom", "COM1"}, {"ComParameter", "115200, n, 8, 1"},
    {"Interval", "250"},         {"WithChkSum", "0"},   {"IsEthernet", "0"},
    {"IP-Address", "127.0.0.1"}, {"Port", "22222"},     {"IP-Address-STRG", "127.0.0.1"},
    {"Port-STRG", "22222"},      {"Language", "0"},
};

// Linear search of the table; a key not listed gives an empty string. readInt and interval rely on
// listed keys, since std::stoi on an empty string throws std::invalid_argument.
std::string defaultOf(std::string_view key) {
    for (const Default& entry : kDefaults)
        if (key == entry.key)
            return entry.value;
    return {};
}

// Slot 3 gives "WinPos3", with coordinates under "WinPos3_X" and "WinPos3_Y".
std::string slotKey(int slot) {
    return "WinPos" + std::to_string(slot);
}

} // namespace

std::string AppSettings::readString(const char* key) const {
    // The default is looked up even when the store has the key, since value_or takes an already
    // evaluated argument.
    return m_store.readString(kSettings, key).value_or(defaultOf(key));
}

int AppSettings::readInt(const char* key) const {
    if (const std::optional<int> value = m_store.readInt(kSettings, key))
        return *value;
    return std::stoi(defaultOf(key));
}

ControllerType AppSettings::controllerType() const {
    const int value = readInt("StrgType");
    // A value no type has reads like a missing key.
    if (value < 0 || value > 2)
        return ControllerType::Vkl;
    return static_cast<ControllerType>(value);
}

void AppSettings::setControllerType(ControllerType type) {
    m_store.writeInt(kSettings, "StrgType", static_cast<int>(type));
}

std::string AppSettings::activeCom() const {
    return readString("ActiveCom");
}
void AppSettings::setActiveCom(const std::string& port) {
    m_store.writeString(kSettings, "ActiveCom", port);
}
std::string AppSettings::comParameter() const {
    return readString("ComParameter");
}
void AppSettings::setComParameter(const std::string& params) {
    m_store.writeString(kSettings, "ComParameter", params);
}
int AppSettings::interval() const {
    const int value = readInt("Interval");
    // A period of zero or less (a damaged file) reads like a missing key.
    return value > 0 ? value : std::stoi(defaultOf("Interval"));
}
void AppSettings::setInterval(int ms) {
    m_store.writeInt(kSettings, "Interval", ms);
}
bool AppSettings::withChkSum() const {
    // Any nonzero stored value, not only 1, reads as on.
    return readInt("WithChkSum") != 0;
}
void AppSettings::setWithChkSum(bool on) {
    m_store.writeInt(kSettings, "WithChkSum", on ? 1 : 0);
}
int AppSettings::isEthernet() const {
    return readInt("IsEthernet");
}
void AppSettings::setIsEthernet(int mode) {
    m_store.writeInt(kSettings, "IsEthernet", mode);
}
std::string AppSettings::ipAddress() const {
    return readString("IP-Address");
}
void AppSettings::setIpAddress(const std::string& address) {
    m_store.writeString(kSettings, "IP-Address", address);
}
std::string AppSettings::port() const {
    return readString("Port");
}
void AppSettings::setPort(const std::string& port) {
    m_store.writeString(kSettings, "Port", port);
}
std::string AppSettings::ipAddressStrg() const {
    return readString("IP-Address-STRG");
}
void AppSettings::setIpAddressStrg(const std::string& address) {
    m_store.writeString(kSettings, "IP-Address-STRG", address);
}
std::string AppSettings::portStrg() const {
    return readString("Port-STRG");
}
void AppSettings::setPortStrg(const std::string& port) {
    m_store.writeString(kSettings, "Port-STRG", port);
}
int AppSettings::language() const {
    return readInt("Language");
}
void AppSettings::setLanguage(int language) {
    m_store.writeInt(kSettings, "Language", language);
}

WindowSlot AppSettings::windowSlot(int slot) const {
    const std::string key = slotKey(slot);
    WindowSlot value;
    // Missing entries read as an empty class name at position 0, 0.
    value.className = m_store.readString(kWindow, key).value_or("");
    value.x = m_store.readInt(kWindow, key + "_X").value_or(0);
    value.y = m_store.readInt(kWindow, key + "_Y").value_or(0);
    return value;
}

void AppSettings::setWindowSlot(int slot, const WindowSlot& value) {
    const std::string key = slotKey(slot);
    m_store.writeString(kWindow, key, value.className);
    // An empty class name clears the slot; its old _X and _Y entries are left in the store
    // unchanged.
    if (value.className.empty())
        return;
    m_store.writeInt(kWindow, key + "_X", value.x);
    m_store.writeInt(kWindow, key + "_Y", value.y);
}

} // namespace quendal

#pragma once

#include "app/profile_store.h"
#include "link/controller_type.h"

#include <string>

namespace quendal {

// One saved live-window position of the "Window" section.
struct WindowSlot {
    std::string className; // "CDirektBetrieb", ... or empty
    int x = 0;
    int y = 0;
};

// Typed access to the "Settings" and "Window" sections with their defaults.
// Reads fall back to the default when a key is missing or unreadable; every
// setter writes through at once.
class AppSettings {
public:
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kWindow = "Window";
    static constexpr int kWindowSlots = 6;

    explicit AppSettings(ProfileStore& store) : m_store(store) {}

    ControllerType controllerType() const;
    void setControllerType(ControllerType type);
    std::string activeCom() const;
    void setActiveCom(const std::string& port);
    std::string comParameter() const;
    void setComParameter(const std::string& params);
    int interval() const;
    void setInterval(int ms);
    bool withChkSum() const;
    void setWithChkSum(bool on);
    int isEthernet() const;
    void setIsEthernet(int mode);
    std::string ipAddress() const;
    void setIpAddress(const std::string& address);
    std::string port() const;
    void setPort(const std::string& port);
    std::string ipAddressStrg() const;
    void setIpAddressStrg(const std::string& address);
    std::string portStrg() const;
    void setPortStrg(const std::string& port);
    // 0 German, 1 English.
    int language() const;
    void setLanguage(int language);

    // Slots 1 to 6.
    WindowSlot windowSlot(int slot) const;
    void setWindowSlot(int slot, const WindowSlot& value);

    ProfileStore& store() const { return m_store; }

private:
    std::string readString(const char* key) const;
    int readInt(const char* key) const;

    ProfileStore& m_store;
};

} // namespace quendal

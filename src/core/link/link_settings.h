#pragma once

#include "link/controller_type.h"

#include <functional>
#include <optional>
#include <string>

namespace quendal {

class AppSettings;
class ControllerLink;
class Operator;
struct AppState;
struct SerialParams;

// What the operator chose on the serial page of the interface sheet.
struct SerialChoice {
    std::string portName;
    std::string params; // "115200, n, 8, 1"
    int intervalMs = 250;
    bool checksum = false;
};

// The persisted link settings and what they do to the link and the status bar:
// opening the stored connection at start, the controller type, the connection
// pane and the serial page's OK.
class LinkSettings {
public:
    // Connects the DirectEthernet transport to address and port; true when connected.
    using EthernetConnector =
        std::function<bool(const std::string& address, const std::string& port)>;

    LinkSettings(ControllerLink& link, AppState& state, AppSettings& settings, Operator& op)
        : m_link(link), m_state(state), m_settings(settings), m_operator(op) {}

    void setEthernetConnector(EthernetConnector connector) { m_ethernet = std::move(connector); }

    // Opens the connection stored in the settings, as the main window does when created.
    void restoreConnection();
    // Reads "StrgType" into the state and shows it in pane 4.
    void restoreControllerType();
    void setControllerType(ControllerType type);
    // Takes a type for this run only: state, link and pane 4, nothing written.
    // PRQ-alpha also turns the checksum off (and " + CS" off pane 5).
    void useControllerType(ControllerType type);

    // "COM1 <Open> 115200, n, 8, 1 + CS"
    std::string serialConnectionText() const;
    void showConnectionText(const std::string& text);
    void showSerialConnection() { showConnectionText(serialConnectionText()); }

    // Port parameters the serial page starts with: those of the open port, or
    // "9600, n, 8, 1" with the port closed. Nullopt when the open port's state
    // cannot be read: "DCB not valid!" has been shown and the port closed.
    std::optional<SerialParams> serialPageStart();
    // The checksum entry the page selects (0 off, 1 on), asking the controller with "ITR".
    int queryChecksumChoice();
    // OK on the serial page.
    void applySerialPage(SerialChoice choice);
    // Sends "ITS1"/"ITS0" with 200 ms and no messages, then takes the choice.
    void switchControllerChecksum(bool on);

    static std::string typeText(ControllerType type);

private:
    void openStoredSerialPort();
    void reportOpenFailure();
    void dropChecksum();

    ControllerLink& m_link;
    AppState& m_state;
    AppSettings& m_settings;
    Operator& m_operator;
    EthernetConnector m_ethernet;
};

} // namespace quendal

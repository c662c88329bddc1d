/*
 * Restores and applies the link's connection and controller-type settings, keeping the link, app
 * state, stored settings and status panes in step. At startup, restoreConnection and
 * restoreControllerType are used. The serial page uses serialPageStart, queryChecksumChoice and
 * applySerialPage. Type changes go through useControllerType, which for PRQ-alpha switches the
 * checksum off and trims the checksum suffix from the connection text.
 */
#include "link/link_settings.h"

#include "app/app_settings.h"
#include "app/app_state.h"
#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "link/quiet_query.h"
#include "link/serial_params.h"

#include <charconv>

namespace quendal {

namespace {
// A short timeout for the checksum query and for the checksum switch commands.
constexpr int kShortTimeoutMs = 200;
constexpr int kEthernetIntervalMs = 100;
// Appended by serialConnectionText; dropChecksum removes its five characters again.
constexpr const char* kChecksumSuffix = " + CS";
} // namespace

std::string LinkSettings::typeText(ControllerType type) {
    switch (type) {
    case ControllerType::QraWra:
        return "QRA/WRA";
    case ControllerType::Vkl:
        return "    VKL";
    case ControllerType::PrqAlpha:
        return "PRQ-Alpha";
    }
    return {};
}

void LinkSettings::restoreConnection() {
    // A stored 0 reopens the serial port and a stored 2 reconnects directly; a stored ComServer
    // value opens nothing here.
    const int stored = m_settings.isEthernet();
    if (stored == static_cast<int>(ConnectionMode::Serial)) {
        openStoredSerialPort();
        return;
    }
    if (stored == static_cast<int>(ConnectionMode::DirectEthernet)) {
        if (m_link.portOpen)
            m_link.TogglePort(m_link.portName, m_link.portParams);
        m_link.mode = ConnectionMode::DirectEthernet;
        m_link.connected = false;
        const std::string address = m_settings.ipAddressStrg();
        const std::string port = m_settings.portStrg();
        // Without an Ethernet hook the link stays offline and the pane reads OFFLINE!.
        if (m_ethernet)
            m_link.connected = m_ethernet(address, port);
        m_link.intervalMs = kEthernetIntervalMs;
        showConnectionText(m_link.connected ? "Online: " + address + ":" + port : "OFFLINE!");
    }
    // Any other value: nothing is opened; the operator connects through the sheet.
}

void LinkSettings::openStoredSerialPort() {
    const std::string params = m_settings.comParameter();
    const std::string port = m_settings.activeCom();
    // A failed open is reported, but the interval, checksum and pane are still set.
    if (!m_link.TogglePort(port, params))
        reportOpenFailure();
    m_link.intervalMs = m_settings.interval();
    // PRQ-alpha frames never carry a checksum, whatever was stored for another type.
    m_link.checksumOn =
        m_settings.withChkSum() && m_state.controllerType != ControllerType::PrqAlpha;
    showSerialConnection();
}

// The main window opens anyway; the operator learns which port failed and why.
void LinkSettings::reportOpenFailure() {
    // When the link gives no error text, the message names the link's port with "?" as the reason.
    const std::string why = m_link.lastOpenError().empty()
                                ? formatText(tr(sid::PortOpenFailed), {m_link.portName, "?"})
                                : m_link.lastOpenError();
    m_operator.message(why, MessageIcon::Warning);
}

void LinkSettings::restoreControllerType() {
    useControllerType(m_settings.controllerType());
}

void LinkSettings::useControllerType(ControllerType type) {
    m_state.controllerType = type;
    // The parameter count follows the type, for example 17 for PRQ-alpha and 49 for VKL.
    m_state.parameterCount = parameterCountOf(type);
    m_link.controllerType = type;
    m_operator.statusText(StatusPane::ControllerType, typeText(type));
    if (type == ControllerType::PrqAlpha)
        dropChecksum();
}

// Unlike useControllerType, this also persists the choice in the settings.
void LinkSettings::setControllerType(ControllerType type) {
    useControllerType(type);
    m_settings.setControllerType(type);
}

void LinkSettings::dropChecksum() {
    // PRQ-alpha frames never carry a checksum.
    m_link.checksumOn = false;
    std::string text = m_state.connectionText;
    // Looks for "+ CS" anywhere in the text but cuts the last five characters, the length of
    // kChecksumSuffix; for example, text ending in "9600, n, 8, 1 + CS" loses " + CS".
    if (text.find("+ CS") != std::string::npos && text.size() >= 5) {
        text.resize(text.size() - 5);
        showConnectionText(text);
    }
}

std::string LinkSettings::serialConnectionText() const {
    std::string text =
        m_link.portName + (m_link.portOpen ? " <Open> " : " <!CLOSED!> ") + m_link.portParams;
    if (m_link.checksumOn)
        text += kChecksumSuffix;
    return text;
}

void LinkSettings::showConnectionText(const std::string& text) {
    m_state.connectionText = text;
    m_operator.statusText(StatusPane::Connection, text);
}

std::optional<SerialParams> LinkSettings::serialPageStart() {
    // A closed port gives default parameters for the page. An open port whose parameters do not
    // parse is reported, closed, and yields nothing.
    if (!m_link.portOpen)
        return SerialParams{};
    if (const std::optional<SerialParams> params = SerialParams::parse(m_link.portParams))
        return params;
    m_operator.message(tr(sid::DcbNotValid), MessageIcon::Error);
    m_link.TogglePort(m_link.portName, m_link.portParams);
    return std::nullopt;
}

int LinkSettings::queryChecksumChoice() {
    if (m_state.controllerType == ControllerType::PrqAlpha)
        return 0;
    std::string reply;
    // Only a reply that starts with the number 0 or 1 counts; for example, "1" gives 1. Any other
    // number, text or a failed query falls back to the link's present checksum flag.
    if (quietQuery(m_link, "ITR", reply, kShortTimeoutMs)) {
        int value = 0;
        const auto [ptr, ec] = std::from_chars(reply.data(), reply.data() + reply.size(), value);
        if (ec == std::errc() && ptr != reply.data() && (value == 0 || value == 1))
            return value;
    }
    return m_link.checksumOn ? 1 : 0;
}

void LinkSettings::applySerialPage(SerialChoice choice) {
    // For PRQ-alpha the page cannot switch the checksum on.
    if (m_state.controllerType == ControllerType::PrqAlpha)
        choice.checksum = false;
    if (m_link.portOpen)
        m_link.TogglePort(m_link.portName, m_link.portParams);
    // Port and parameters are stored only when the new port opens; interval, mode and checksum are
    // stored in any case.
    if (m_link.TogglePort(choice.portName, choice.params)) {
        m_settings.setActiveCom(choice.portName);
        m_settings.setComParameter(choice.params);
    } else {
        reportOpenFailure();
    }
    m_settings.setInterval(choice.intervalMs);
    m_settings.setIsEthernet(static_cast<int>(ConnectionMode::Serial));
    m_settings.setWithChkSum(choice.checksum);
    m_link.mode = ConnectionMode::Serial;
    m_link.intervalMs = choice.intervalMs;
    switchControllerChecksum(choice.checksum);
    showSerialConnection();
}

// The controller is sent ITS1 or ITS0 first. The link's flag changes whatever the reply, because
// the query's result is not checked.
void LinkSettings::switchControllerChecksum(bool on) {
    std::string reply;
    quietQuery(m_link, on ? "ITS1" : "ITS0", reply, kShortTimeoutMs);
    m_link.checksumOn = on;
}

} // namespace quendal

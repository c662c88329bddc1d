/*
 * Backs one Ethernet settings page whose mode is fixed at construction. The direct page reads and
 * writes the Strg address settings, and the ComServer page reads and writes the plain ones.
 * Connect and disconnect go through the page's own EthernetConnection. apply only stores the
 * choice and reports the link's present connected flag; it opens nothing itself.
 */
#include "link/ethernet_page_model.h"

#include "app/app_settings.h"
#include "app/app_state.h"
#include "app/operator.h"
#include "link/controller_link.h"

namespace quendal {

EthernetPageModel::EthernetPageModel(ControllerLink& link, AppState& state, AppSettings& settings,
                                     Operator& op, ConnectionMode page)
    : m_link(link), m_state(state), m_settings(settings), m_operator(op), m_page(page),
      m_connection(link, op) {}

std::string EthernetPageModel::storedAddress() const {
    return direct() ? m_settings.ipAddressStrg() : m_settings.ipAddress();
}

std::string EthernetPageModel::storedPort() const {
    return direct() ? m_settings.portStrg() : m_settings.port();
}

// A connection made from the other page does not count here: the link's mode must match this page.
bool EthernetPageModel::connected() const {
    return m_link.mode == m_page && m_link.connected;
}

bool EthernetPageModel::connect(const std::string& address, const std::string& port) {
    return direct() ? m_connection.connectDirect(address, port)
                    : m_connection.connectComServer(address, port);
}

void EthernetPageModel::disconnect() {
    m_connection.disconnect();
}

// The link's mode changes even when no connection is made, and the pane text depends only on the
// connected flag as it already stands.
void EthernetPageModel::apply(const std::string& address, const std::string& port) {
    m_link.mode = m_page;
    if (direct()) {
        // Direct mode uses a fixed poll interval and closes an open serial port.
        m_link.intervalMs = kDirectIntervalMs;
        if (m_link.portOpen)
            m_link.TogglePort(m_link.portName, m_link.portParams);
        m_settings.setIpAddressStrg(address);
        m_settings.setPortStrg(port);
    } else {
        m_settings.setIpAddress(address);
        m_settings.setPort(port);
    }
    m_settings.setIsEthernet(static_cast<int>(m_page));
    const std::string text = m_link.connected ? "Online: " + address + ":" + port : "OFFLINE!";
    m_state.connectionText = text;
    m_operator.statusText(StatusPane::Connection, text);
}

} // namespace quendal

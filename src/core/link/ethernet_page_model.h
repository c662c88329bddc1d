#pragma once

#include "link/controller_type.h"
#include "link/ethernet_connection.h"

#include <string>

namespace quendal {

class AppSettings;
class ControllerLink;
class Operator;
struct AppState;

// What the two Ethernet pages of the interface sheet do: the stored address
// they start with, the connect button, and OK.
class EthernetPageModel {
public:
    // `page` is ComServer ("Eth-ComSrv") or DirectEthernet ("Eth-VKLe").
    EthernetPageModel(ControllerLink& link, AppState& state, AppSettings& settings, Operator& op,
                      ConnectionMode page);

    std::string storedAddress() const;
    std::string storedPort() const;
    bool connected() const;

    // The connect button pressed (true when the connection stands) or released.
    bool connect(const std::string& address, const std::string& port);
    void disconnect();
    // OK: stores the address and the mode; the connection pane shows the outcome.
    void apply(const std::string& address, const std::string& port);

    static constexpr int kDirectIntervalMs = 100;

private:
    bool direct() const { return m_page == ConnectionMode::DirectEthernet; }

    ControllerLink& m_link;
    AppState& m_state;
    AppSettings& m_settings;
    Operator& m_operator;
    ConnectionMode m_page;
    EthernetConnection m_connection;
};

} // namespace quendal

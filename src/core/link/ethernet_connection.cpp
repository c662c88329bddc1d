/*
 * Opens the two kinds of network connection for the link. Each first closes any earlier network
 * connection and sets the link's mode. Both then go through connect, which runs the TCP connector
 * with the operator's event pump and records the failure detail. On failure it shows an error
 * message; on success it hands the socket to the link and marks the link connected.
 */
#include "link/ethernet_connection.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_ids_net.h"
#include "app/string_table.h"
#include "link/connect_error.h"
#include "link/controller_link.h"
#include "link/tcp_connector.h"

namespace quendal {

bool EthernetConnection::connectComServer(const std::string& address, const std::string& port) {
    m_link.closeNetwork();
    m_link.mode = ConnectionMode::ComServer;
    // By the time the PRQ-alpha refusal returns false, the earlier network connection is already
    // closed and the mode is already ComServer.
    if (m_link.controllerType == ControllerType::PrqAlpha) {
        m_detail = tr(sid::ComServerNoPrqAlpha);
        m_operator.message(m_detail, MessageIcon::Warning);
        return false;
    }
    return connect(address, port, false);
}

bool EthernetConnection::connectDirect(const std::string& address, const std::string& port) {
    if (m_link.portOpen)
        m_link.TogglePort(m_link.portName, m_link.portParams);
    m_link.closeNetwork();
    m_link.mode = ConnectionMode::DirectEthernet;
    const bool ok = connect(address, port, true);
    m_operator.statusText(StatusPane::Connection,
                          ok ? "Online: " + address + ":" + port : "OFFLINE!");
    return ok;
}

void EthernetConnection::disconnect() {
    m_link.closeNetwork();
}

bool EthernetConnection::connect(const std::string& address, const std::string& port,
                                 bool direct) {
    ConnectResult result =
        TcpConnector::connect(address, port, connectTimeout, [this] { m_operator.pump(); });
    m_detail = result.detail;
    // Two failure messages: a generic one when the attempt failed at once, otherwise a text chosen
    // from the error code and whether the target was a direct controller.
    if (result.failedAtOnce) {
        m_operator.message(tr(sid::ConnectionFailed), MessageIcon::Error);
        return false;
    }
    if (!result.socket) {
        m_operator.message(ConnectError::text(result.code, direct), MessageIcon::Error);
        return false;
    }
    // The socket moves into the link and the connected flag is set only after it does, so a failed
    // attempt leaves connected as closeNetwork left it.
    m_link.setNetworkTransport(std::move(result.socket));
    m_link.connected = true;
    return true;
}

} // namespace quendal

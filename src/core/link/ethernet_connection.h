#pragma once

#include <chrono>
#include <string>

namespace quendal {

class ControllerLink;
class Operator;

// The connect and disconnect buttons of the two Ethernet pages: a ComServer
// connection to a server copy of the program, or a direct connection to a
// controller. Failures are shown to the operator with the connect error texts.
class EthernetConnection {
public:
    EthernetConnection(ControllerLink& link, Operator& op) : m_link(link), m_operator(op) {}

    // "Eth-ComSrv": true when connected. Refused for PRQ-alpha.
    bool connectComServer(const std::string& address, const std::string& port);
    // "Eth-VKLe": closes the COM port first; writes the connection pane.
    bool connectDirect(const std::string& address, const std::string& port);
    void disconnect();

    // Why the last connect failed, in words (for logs and the command line).
    const std::string& lastDetail() const { return m_detail; }
    std::chrono::milliseconds connectTimeout{5000};

private:
    bool connect(const std::string& address, const std::string& port, bool direct);

    ControllerLink& m_link;
    Operator& m_operator;
    std::string m_detail;
};

} // namespace quendal

#pragma once

#include "link/network_setup_config.h"

#include <string>

namespace quendal::sim {

// The controller's side of the network set-up: listens for the 32-byte
// address packet on UDP port 22222 and, when it names the MAC of the
// interface it arrived on, gives that interface the address it carries
// (0.0.0.0, back to DHCP: the fixed fallback address). Meant for a network
// namespace of its own; changing an address needs the rights of one.
class SimNetSetup {
public:
    static constexpr const char* kDhcpFallback = "169.254.22.22";

    explicit SimNetSetup(NetworkSetupConfig config) : m_config(std::move(config)) {}
    ~SimNetSetup();
    SimNetSetup(const SimNetSetup&) = delete;
    SimNetSetup& operator=(const SimNetSetup&) = delete;

    bool open(std::string& error);
    int fd() const { return m_fd; }
    // Reads one datagram and acts on it; returns a line for the log, or "".
    std::string handleReadable();

private:
    std::string assign(const std::string& interface, const std::string& address);

    NetworkSetupConfig m_config;
    int m_fd = -1;
};

} // namespace quendal::sim

#pragma once

#include "link/network_setup_config.h"
#include "link/network_setup_service.h"

namespace quendal {

class ControllerLink;
class Operator;

// The network set-up on this machine: ControllerDiscovery over the link,
// getifaddrs, AddressAssignment, with the signature and vendor prefix from
// the network set-up file. A bad file refuses every action with its error.
class SystemNetworkSetup : public NetworkSetupService {
public:
    SystemNetworkSetup(ControllerLink& link, Operator& op);

    std::vector<DiscoveredController> discover(std::vector<std::string>& notes) override;
    std::vector<LocalInterfaces::Entry> interfaces() override;
    bool send(const std::string& localAddress, const SetupPacket& packet,
              std::string& error) override;
    std::string vendorPrefix() const override { return m_config.vendorPrefix; }

private:
    ControllerLink& m_link;
    Operator& m_operator;
    NetworkSetupConfig m_config;
    std::string m_configError;
};

} // namespace quendal

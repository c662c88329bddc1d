#pragma once

#include "link/controller_discovery.h"
#include "link/local_interfaces.h"
#include "link/setup_packet.h"

#include <string>
#include <vector>

namespace quendal {

// What the network set-up controls of the "Eth-VKLe" page ask of the
// machine and the network: the controller search, the local interfaces and
// the address packet. SystemNetworkSetup does it for real.
class NetworkSetupService {
public:
    virtual ~NetworkSetupService() = default;

    // Controllers found, newest first; `notes` says what the search could not do.
    virtual std::vector<DiscoveredController> discover(std::vector<std::string>& notes) = 0;
    // This machine's IPv4 interfaces without loopback.
    virtual std::vector<LocalInterfaces::Entry> interfaces() = 0;
    // Sends the packet out of the interface holding `localAddress`; false
    // with a sentence in `error`.
    virtual bool send(const std::string& localAddress, const SetupPacket& packet,
                      std::string& error) = 0;
    // The maker's MAC prefix ("XX:XX:XX:XX:X"), the start of the MAC fields.
    virtual std::string vendorPrefix() const = 0;
};

} // namespace quendal

/*
 * Carries out network set-up on this machine, loading the set-up file once at construction. When
 * loading fails, the error text is kept and discover() and send() return it instead of acting;
 * interfaces() does not depend on the file.
 */
#include "link/system_network_setup.h"

#include "link/address_assignment.h"

namespace quendal {

SystemNetworkSetup::SystemNetworkSetup(ControllerLink& link, Operator& op)
    : m_link(link), m_operator(op) {
    if (auto loaded = NetworkSetupConfig::load(m_configError))
        m_config = std::move(*loaded);
}

std::vector<DiscoveredController> SystemNetworkSetup::discover(std::vector<std::string>& notes) {
    if (!m_configError.empty()) {
        notes = {m_configError};
        return {};
    }
    // A new discovery is run for each call, and its notes replace whatever the caller passed in.
    ControllerDiscovery discovery(m_link, m_operator, m_config);
    auto found = discovery.run();
    notes = discovery.notes();
    return found;
}

std::vector<LocalInterfaces::Entry> SystemNetworkSetup::interfaces() {
    return LocalInterfaces::list(false);
}

bool SystemNetworkSetup::send(const std::string& localAddress, const SetupPacket& packet,
                              std::string& error) {
    if (!m_configError.empty()) {
        error = m_configError;
        return false;
    }
    return AddressAssignment::send(localAddress, packet, m_config.signature, error);
}

} // namespace quendal

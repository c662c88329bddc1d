#pragma once

#include "link/neighbour_table.h"
#include "link/network_setup_config.h"

#include <functional>
#include <string>
#include <vector>

namespace quendal {

class ControllerLink;
class Operator;

// A device of the maker found on the local network.
struct DiscoveredController {
    std::string address;
    std::string text; // the "IVR" reply, or "! UNBEKANNT !" when it does not name VKL
    bool vkl = false;
};

// Finds VKL controllers with an Ethernet interface: an echo request to each
// interface's broadcast address fills the neighbour table, every neighbour
// whose MAC carries the vendor prefix is asked "IVR" over a direct
// connection on port 22222, and those that answer are listed. Nothing else
// is contacted.
class ControllerDiscovery {
public:
    ControllerDiscovery(ControllerLink& link, Operator& op, NetworkSetupConfig config)
        : m_link(link), m_operator(op), m_config(std::move(config)) {}

    // Searches from the interface with `interfaceAddress`, or from every
    // interface but loopback when it is empty. Newest find first.
    std::vector<DiscoveredController> run(const std::string& interfaceAddress = {});

    // What the search could not do (the echo request not allowed), for the operator.
    const std::vector<std::string>& notes() const { return m_notes; }

    std::function<std::vector<NeighbourTable::Entry>()> readNeighbours = [] {
        return NeighbourTable::read();
    };
    std::string probePort = "22222";

private:
    void echoBroadcast(const std::string& broadcast);
    bool probe(const std::string& address, std::string& reply);

    ControllerLink& m_link;
    Operator& m_operator;
    NetworkSetupConfig m_config;
    std::vector<std::string> m_notes;
};

} // namespace quendal

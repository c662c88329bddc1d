#pragma once

#include <string>
#include <vector>

namespace quendal {

// The kernel's IPv4 neighbour (ARP) table, /proc/net/arp.
class NeighbourTable {
public:
    struct Entry {
        std::string address; // "192.168.1.20"
        std::string mac;     // "00:1A:2B:3C:4D:5E", upper case
        std::string device;  // "eth0"
    };

    // Complete entries only (a resolved MAC address).
    static std::vector<Entry> parse(const std::string& procText);
    static std::vector<Entry> read(const std::string& path = "/proc/net/arp");
};

} // namespace quendal

#pragma once

#include <string>
#include <vector>

namespace quendal {

// The IPv4 addresses of this machine's interfaces with their masks (getifaddrs).
class LocalInterfaces {
public:
    struct Entry {
        std::string name;    // "eth0"
        std::string address; // "192.168.1.20"
        std::string mask;    // "255.255.255.0"
    };

    static std::vector<Entry> list(bool withLoopback);
};

} // namespace quendal

/*
 * Lists this machine's IPv4 interfaces that are up, with address and mask, by walking the
 * getifaddrs chain, turning each sockaddr into dotted text and freeing the chain before returning.
 */
#include "link/local_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace quendal {

namespace {

// Reads the address as a sockaddr_in, so only AF_INET entries may be passed in, as list ensures.
std::string dotted(const sockaddr* address) {
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                sizeof text);
    return text;
}

} // namespace

std::vector<LocalInterfaces::Entry> LocalInterfaces::list(bool withLoopback) {
    std::vector<Entry> entries;
    ifaddrs* all = nullptr;
    // When getifaddrs fails there is nothing to free and the list is empty.
    if (::getifaddrs(&all) != 0)
        return entries;
    for (const ifaddrs* at = all; at; at = at->ifa_next) {
        // Skips entries with no address, families other than IPv4, and interfaces that are down.
        if (!at->ifa_addr || at->ifa_addr->sa_family != AF_INET || !(at->ifa_flags & IFF_UP))
            continue;
        if (!withLoopback && (at->ifa_flags & IFF_LOOPBACK))
            continue;
        // An entry without a netmask gets an empty mask string.
        entries.push_back({at->ifa_name, dotted(at->ifa_addr),
                           at->ifa_netmask ? dotted(at->ifa_netmask) : std::string()});
    }
    ::freeifaddrs(all);
    return entries;
}

} // namespace quendal

/*
 * Runs the controller's side of the network set-up over one non-blocking UDP socket. open() binds
 * it to the set-up port on every local address with IP_PKTINFO on, so each datagram also reports
 * the interface it arrived on. handleReadable() reads one datagram, parses it with the configured
 * signature and compares its MAC with that interface's hardware address. On a match it hands the
 * interface name and the dotted address to assign(), which sets the address and puts back the old
 * mask. Every outcome is returned as a log line rather than an error code.
 */
#include "sim_net_setup.h"

#include "link/setup_packet.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendal::sim {

namespace {

bool interfaceRequest(int fd, unsigned long request, ifreq& req) {
    return ::ioctl(fd, request, &req) == 0;
}

ifreq requestFor(const std::string& interface) {
    ifreq req{};
    // Copies at most IF_NAMESIZE - 1 characters into the zeroed request, so the name stays
    // null-terminated even when a longer one is cut.
    interface.copy(req.ifr_name, IF_NAMESIZE - 1);
    return req;
}

} // namespace

SimNetSetup::~SimNetSetup() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SimNetSetup::open(std::string& error) {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(SetupPacket::kPort);
    // The socket, both options and the bind are tried in this order, and the first failure stops
    // the chain with errno still holding its reason; IP_PKTINFO is what brings the receiving
    // interface's index along with each datagram.
    if (m_fd < 0 || ::setsockopt(m_fd, IPPROTO_IP, IP_PKTINFO, &one, sizeof one) != 0 ||
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        error = std::string("UDP port 22222: ") + std::strerror(errno);
        return false;
    }
    return true;
}

std::string SimNetSetup::handleReadable() {
    char buffer[64];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    iovec iov{buffer, sizeof buffer};
    msghdr message{};
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // The socket is non-blocking, so a call with nothing waiting returns -1 and gives an empty log
    // line, as an empty datagram does; a datagram longer than the buffer is cut to its size before
    // parsing.
    const ssize_t n = ::recvmsg(m_fd, &message, 0);
    if (n <= 0)
        return {};
    const auto packet =
        SetupPacket::parse(std::string(buffer, static_cast<std::size_t>(n)), m_config.signature);
    if (!packet)
        return "set-up: ignored a datagram that is not an address packet";
    unsigned index = 0;
    // index stays 0 when no IP_PKTINFO control message came with the datagram.
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO)
            index = static_cast<unsigned>(reinterpret_cast<in_pktinfo*>(CMSG_DATA(c))->ipi_ifindex);
    char name[IF_NAMESIZE] = "";
    if (!::if_indextoname(index, name))
        return "set-up: no interface for the packet";
    ifreq req = requestFor(name);
    if (!interfaceRequest(m_fd, SIOCGIFHWADDR, req))
        return std::string("set-up: MAC of ") + name + ": " + std::strerror(errno);
    std::array<std::uint8_t, 6> own{};
    // Only the first six bytes of sa_data are compared, so a packet for another host on the same
    // segment is logged and otherwise ignored.
    std::memcpy(own.data(), req.ifr_hwaddr.sa_data, own.size());
    if (own != packet->mac)
        return "set-up: packet for " + SetupPacket::macText(packet->mac) + ", not for us";
    const auto& a = packet->address;
    const bool dhcp = a == std::array<std::uint8_t, 4>{};
    const std::string address = dhcp ? kDhcpFallback
                                     : std::to_string(a[0]) + "." + std::to_string(a[1]) + "." +
                                           std::to_string(a[2]) + "." + std::to_string(a[3]);
    return assign(name, address);
}

// The new address on the interface, keeping its mask.
std::string SimNetSetup::assign(const std::string& interface, const std::string& address) {
    ifreq req = requestFor(interface);
    // ifr_netmask and ifr_addr share the ifreq union, so the mask is copied out before the address
    // is written over the same bytes; it is put back after SIOCSIFADDR, which may reset it.
    const bool haveMask = interfaceRequest(m_fd, SIOCGIFNETMASK, req);
    const sockaddr mask = req.ifr_netmask;
    auto* in = reinterpret_cast<sockaddr_in*>(&req.ifr_addr);
    in->sin_family = AF_INET;
    ::inet_pton(AF_INET, address.c_str(), &in->sin_addr);
    if (!interfaceRequest(m_fd, SIOCSIFADDR, req))
        return "set-up: cannot set " + address + " on " + interface + ": " + std::strerror(errno);
    if (haveMask) {
        // A failing mask restore is ignored: the address is already set, and the returned line
        // still reports it.
        req.ifr_netmask = mask;
        (void)interfaceRequest(m_fd, SIOCSIFNETMASK, req);
    }
    return "set-up: " + interface + " now has " + address;
}

} // namespace quendal::sim

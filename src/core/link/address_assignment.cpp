/*
 * Sends a setup packet as a limited broadcast out of one local interface, and works out which
 * address octets the page lets the user edit. send looks the address up among the local interfaces
 * and opens a UDP socket bound to that address and the packet's port. It then attaches an
 * IP_PKTINFO control message naming the interface, so the broadcast leaves there. fieldsFor splits
 * address and mask into octets and compares the mask's text.
 */
#include "link/address_assignment.h"

#include "link/local_interfaces.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace quendal {

namespace {

// Splits at dots into four parts; missing parts stay empty and parts beyond the fourth are
// ignored.
std::array<std::string, 4> octets(const std::string& dotted) {
    std::array<std::string, 4> parts;
    std::istringstream in(dotted);
    for (std::string& part : parts)
        std::getline(in, part, '.');
    return parts;
}

// The interface that holds `address`, by index (0 when none does).
unsigned interfaceIndexOf(const std::string& address) {
    // Matches the exact address text. if_nametoindex also yields 0 when it fails, so 0 always
    // means no usable interface.
    for (const auto& entry : LocalInterfaces::list(true))
        if (entry.address == address)
            return ::if_nametoindex(entry.name.c_str());
    return 0;
}

} // namespace

std::array<AddressAssignment::Field, 4> AddressAssignment::fieldsFor(const std::string& address,
                                                                     const std::string& mask) {
    const auto own = octets(address);
    const auto maskParts = octets(mask);
    std::array<Field, 4> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].editable = maskParts[i] != "255";
        fields[i].text = fields[i].editable ? "0" : own[i];
    }
    return fields;
}

bool AddressAssignment::send(const std::string& localAddress, const SetupPacket& packet,
                             const std::string& signature, std::string& error) {
    in_addr local{};
    const unsigned index = interfaceIndexOf(localAddress);
    // Both the text form and the interface are checked before a socket exists, so nothing needs
    // closing on this path.
    if (::inet_pton(AF_INET, localAddress.c_str(), &local) != 1 || index == 0) {
        error = localAddress + " is not an address of this machine";
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = "Creation of UDP socket failed.\r\n";
        return false;
    }
    const int one = 1;
    // Without SO_BROADCAST the kernel refuses to send to 255.255.255.255.
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0) {
        ::close(fd);
        error = "failed to set socket in broadcast mode.\r\n";
        return false;
    }
    (void)::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The SO_REUSEADDR result above is ignored, so the bind below decides. The packet's source is
    // the chosen local address and the packet's port.
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr = local;
    from.sin_port = htons(SetupPacket::kPort);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    to.sin_port = htons(SetupPacket::kPort);
    // The limited broadcast leaves by the chosen interface, not by the route.
    const std::string bytes = packet.build(signature);
    iovec iov{const_cast<char*>(bytes.data()), bytes.size()};
    // Room for exactly one in_pktinfo message, aligned as cmsghdr requires.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    // ipi_ifindex picks the outgoing interface and ipi_spec_dst the source address.
    info.ipi_ifindex = static_cast<int>(index);
    info.ipi_spec_dst = local;
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    // When the bind fails, sendmsg is skipped and errno reports the bind failure.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0;
    // A short send counts as a failure.
    const bool sent = bound && ::sendmsg(fd, &message, 0) == static_cast<ssize_t>(bytes.size());
    if (!sent)
        error = "Error sending Packet : " + std::to_string(errno);
    ::close(fd);
    // Once opened, the socket is closed on every path.
    return sent;
}

} // namespace quendal

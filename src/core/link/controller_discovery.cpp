/*
 * Searches the local network for controllers in two passes. First, broadcast echo requests fill
 * the system neighbour table. Then every neighbour whose MAC passes the configured prefix check
 * gets a TCP connection and an "IVR" query through the shared ControllerLink. For this, run closes
 * the open serial port and any network connection and switches the link to DirectEthernet.
 * Afterwards it restores the mode and the default time-out but reopens neither.
 */
#include "link/controller_discovery.h"

#include "app/operator.h"

#include "link/controller_link.h"
#include "link/local_interfaces.h"
#include "link/quiet_query.h"
#include "link/tcp_connector.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendal {

using namespace std::chrono;

namespace {

constexpr int kEchoWaitMs = 500;
constexpr int kProbeTimeoutMs = 200;
constexpr milliseconds kConnectWait{500};

std::string directedBroadcast(const std::string& address, const std::string& mask) {
    in_addr a{}, m{};
    if (::inet_pton(AF_INET, address.c_str(), &a) != 1 || ::inet_pton(AF_INET, mask.c_str(), &m) != 1)
        return {};
    in_addr b{};
    b.s_addr = a.s_addr | ~m.s_addr;
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &b, text, sizeof text);
    return text;
}

} // namespace

// An unprivileged ICMP echo ("ping") socket where the system allows one;
// the replies only serve to fill the neighbour table.
void ControllerDiscovery::echoBroadcast(const std::string& broadcast) {
    // Without the socket the search still goes on, using whatever the neighbour table already
    // holds.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        m_notes.push_back("echo request not allowed here (net.ipv4.ping_group_range): "
                          "the neighbour table is read as it is");
        return;
    }
    const int one = 1;
    (void)::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    char packet[sizeof echo + 4];
    std::memcpy(packet, &echo, sizeof echo);
    std::memcpy(packet + sizeof echo, "Data", 4);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    ::inet_pton(AF_INET, broadcast.c_str(), &to.sin_addr);
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
        m_notes.push_back("echo request to " + broadcast + " failed: " + std::strerror(errno));
    } else {
        // Waits the full kEchoWaitMs however many replies arrive. Each reply is read only to empty
        // the queue, and pumping the operator keeps the window responsive.
        const auto end = steady_clock::now() + milliseconds(kEchoWaitMs);
        char reply[64];
        pollfd pfd{fd, POLLIN, 0};
        while (steady_clock::now() < end) {
            const auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
            if (::poll(&pfd, 1, static_cast<int>(left)) > 0)
                (void)::recv(fd, reply, sizeof reply, 0);
            m_operator.pump();
        }
    }
    ::close(fd);
}

bool ControllerDiscovery::probe(const std::string& address, std::string& reply) {
    // A device that does not take the connection is simply not listed.
    ConnectResult attempt = TcpConnector::connect(address, probePort, kConnectWait,
                                                  [this] { m_operator.pump(); });
    if (!attempt.socket)
        return false;
    // The socket is lent to the link and connected is set so the query can pass. closeNetwork then
    // drops it and clears connected, whether or not the device answered.
    m_link.setNetworkTransport(std::move(attempt.socket));
    m_link.connected = true;
    const bool answered = quietQuery(m_link, "IVR", reply, kProbeTimeoutMs);
    m_link.closeNetwork();
    return answered;
}

std::vector<DiscoveredController> ControllerDiscovery::run(const std::string& interfaceAddress) {
    m_notes.clear();
    for (const auto& entry : LocalInterfaces::list(false))
        if (interfaceAddress.empty() || entry.address == interfaceAddress)
            if (const std::string broadcast = directedBroadcast(entry.address, entry.mask);
                !broadcast.empty())
                echoBroadcast(broadcast);

    const ConnectionMode previousMode = m_link.mode;
    // TogglePort closes a port that is open. If the link is busy it refuses, and the port stays
    // open.
    if (m_link.portOpen)
        m_link.TogglePort(m_link.portName, m_link.portParams);
    m_link.closeNetwork();
    m_link.mode = ConnectionMode::DirectEthernet;
    std::vector<DiscoveredController> found;
    for (const auto& neighbour : readNeighbours()) {
        if (!m_config.macHasPrefix(neighbour.mac))
            continue;
        std::string reply;
        if (!probe(neighbour.address, reply))
            continue;
        // A reply without VKL still lists the device, with the placeholder text and vkl false.
        const bool vkl = reply.find("VKL") != std::string::npos;
        // Inserting at the front puts the last probed neighbour first.
        found.insert(found.begin(), {neighbour.address, vkl ? reply : "! UNBEKANNT !", vkl});
    }
    m_link.mode = previousMode;
    // Set back to the default, not to the value it had before the search.
    m_link.timeoutMs = ControllerLink::kDefaultTimeoutMs;
    return found;
}

} // namespace quendal

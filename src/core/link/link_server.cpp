/*
 * Runs a single-client TCP server on a nonblocking listening socket, with a self-pipe that carries
 * stop requests. Each step polls the pipe, the listener and the client. Data from the client goes
 * to a ServerRelay bound to the link, and the relay's outcome may drop the client. New connections
 * are checked against the allow list and refused while a client is held. The relay writes replies
 * through a callback to the current client socket, and relay and client are created and released
 * together.
 */
#include "link/link_server.h"

#include "link/server_relay.h"
#include "link/tcp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendal {

using namespace std::chrono;

namespace {

// While the relay collects, poll waits at most this long, so a stalled upload is noticed even when
// nothing arrives.
constexpr milliseconds kStallCheck{1000};

// Numeric host and port only, so no name lookup is made; a failed call leaves the "?"
// placeholders.
std::string peerText(const sockaddr_storage& address) {
    char host[NI_MAXHOST] = "?";
    char port[NI_MAXSERV] = "?";
    (void)::getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, host,
                        sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
    return NetworkEndpoint{host, port}.text();
}

} // namespace

LinkServer::LinkServer(ControllerLink& link, LinkServerOptions options, Logger log)
    : m_link(link), m_options(std::move(options)), m_log(std::move(log)) {
    // On failure both ends stay -1, and open then refuses to listen.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

LinkServer::~LinkServer() {
    // The relay is released before the client that its write callback refers to.
    m_relay.reset();
    m_client.reset();
    if (m_listener >= 0)
        ::close(m_listener);
    for (const int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

bool LinkServer::open(std::string& error) {
    const NetworkEndpoint& at = m_options.listen;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_PASSIVE matters only for an empty host; the port must be numeric.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int gai = ::getaddrinfo(at.host.c_str(), at.port.c_str(), &hints, &found)) {
        error = "cannot listen on " + at.text() + ": " + ::gai_strerror(gai);
        return false;
    }
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, ::freeaddrinfo);
    // Only the first address that getaddrinfo returns is tried.
    m_listener = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    if (m_listener < 0 || m_wake[0] < 0 ||
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        ::bind(m_listener, found->ai_addr, found->ai_addrlen) != 0 ||
        ::listen(m_listener, 1) != 0) {
        error = "cannot listen on " + at.text() + ": " + std::strerror(errno);
        return false;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&bound), &length);
    // The bound port is read back, so a request for port 0 reports the port the system chose.
    m_port = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                         : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    m_log("listening on " + NetworkEndpoint{at.host, std::to_string(m_port)}.text() +
          ", admitting " + m_options.allow.text());
    return true;
}

void LinkServer::requestStop() {
    const char byte = 1;
    // Only writes one byte to the nonblocking pipe. A failed or short write is ignored, because
    // one pending byte is enough to stop the loop.
    [[maybe_unused]] const auto n = ::write(m_wake[1], &byte, 1);
}

void LinkServer::run() {
    // A negative wait blocks in poll until the pipe, the listener or the client has something.
    while (step(milliseconds(-1))) {
    }
    if (m_client)
        dropClient("server stopping");
    m_log("stopped");
}

bool LinkServer::step(milliseconds wait) {
    // Reentry guard: a nested call returns true without polling, so the outer step goes on.
    if (m_stepping)
        return true;
    m_stepping = true;
    // Without a client, slot 2 holds fd -1, which poll skips.
    pollfd fds[3] = {{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}, {-1, POLLIN, 0}};
    if (m_client)
        fds[2].fd = m_client->fd();
    int timeout = static_cast<int>(wait.count());
    // For example, a wait of -1 or 5000 during an upload becomes 1000 ms, while a wait of 200 is
    // kept.
    if (m_relay && m_relay->collecting() && (timeout < 0 || timeout > kStallCheck.count()))
        timeout = static_cast<int>(kStallCheck.count());
    const int ready = ::poll(fds, 3, timeout);
    // An interrupted poll is not a stop, but any other poll error is. The pipe is never read, so
    // once a byte is written every later step stops as well.
    const bool stop = ready < 0 ? errno != EINTR : (fds[0].revents & POLLIN) != 0;
    if (!stop && ready > 0) {
        // The client is served before new connections are accepted, so a client that has just
        // closed is dropped before the busy check.
        if (fds[2].revents)
            serveClient();
        if (fds[1].revents & POLLIN)
            acceptClients();
    }
    // The stall is checked on every round that does not stop, including a timeout with nothing
    // ready.
    if (!stop)
        checkStall();
    m_stepping = false;
    return !stop;
}

void LinkServer::disconnectClient() {
    if (m_client)
        dropClient("server closed the connection");
}

void LinkServer::acceptClients() {
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        // Loops until the nonblocking listener has nothing queued, or until a client is admitted.
        const int fd = ::accept4(m_listener, reinterpret_cast<sockaddr*>(&peer), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const std::string who = peerText(peer);
        // The allow list is checked before the busy check, so a peer outside the list is refused
        // for that reason even while the server is busy.
        if (!m_options.allow.admits(reinterpret_cast<sockaddr*>(&peer))) {
            m_log("client " + who + " refused: not in " + m_options.allow.text());
            ::close(fd);
            continue;
        }
        // A client that has just closed does not hold the server any more.
        if (m_client && !m_client->stillOpen())
            dropClient(m_client->errorText());
        if (m_client) {
            // Logged before the close, so whoever sees the close finds the line.
            m_log("client " + who + " refused: busy with " + m_client->name());
            ::close(fd);
            continue;
        }
        // The relay's write callback checks m_client, so a write attempted after a drop returns
        // false.
        m_client = std::make_unique<TcpSocket>(fd, who);
        m_relay = std::make_unique<ServerRelay>(
            m_link, [this](std::string_view bytes) { return m_client && m_client->write(bytes); },
            m_log);
        m_lastReceived = steady_clock::now();
        m_log("client " + who + " connected");
        if (onClientChanged)
            onClientChanged(who);
        // What the new client sent is looked at before anyone else is let in:
        // a client that is already done with us is not a reason to refuse the next.
        return;
    }
}

void LinkServer::serveClient() {
    std::string chunk;
    // A zero wait reads only what has already arrived.
    const Transport::ReadResult got = m_client->read(chunk, milliseconds(0));
    if (got.lost) {
        dropClient(m_client->errorText());
        return;
    }
    // Nothing read and nothing lost: the client stays, and the stall clock is not reset.
    if (got.count == 0)
        return;
    m_lastReceived = steady_clock::now();
    switch (m_relay->received(chunk)) {
    case ServerRelay::Outcome::Garbage:
        dropClient("sent " + std::to_string(chunk.size()) + " bytes that are not a command");
        break;
    case ServerRelay::Outcome::ClientGone:
        dropClient("it takes no replies");
        break;
    default:
        break;
    }
}

void LinkServer::checkStall() {
    if (m_relay && m_relay->collecting() &&
        steady_clock::now() - m_lastReceived > m_options.uploadStall)
        dropClient("upload stalled");
}

void LinkServer::dropClient(const std::string& why) {
    // Callers must hold a client: m_relay and m_client are both dereferenced, and the client's
    // name is logged before it is released.
    m_relay->reset();
    m_log("client " + m_client->name() + " dropped: " + why);
    m_relay.reset();
    m_client.reset();
    if (onClientChanged)
        onClientChanged({});
}

} // namespace quendal

#include "sim_server.h"

#include <sys/prctl.h>

#include "sim_bus.h"
#include "sim_net_setup.h"
#include "sim_pty.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendal::sim {

using namespace std::chrono;

namespace {

constexpr milliseconds kCloseSettle{50};
constexpr milliseconds kCloseGrace{1000};
constexpr milliseconds kClosePoll{5};
// A timed wake-up can come tens of microseconds late, so a paced line stops
// sleeping this long before its next bytes are due and polls until then.
constexpr microseconds kSpinBeforeDue{80};

std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

} // namespace

SimServer::SimServer(SimBus& bus, SimServerOptions options)
    : m_bus(bus), m_options(std::move(options)) {
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

SimServer::~SimServer() {
    stop();
    closeAll();
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

bool SimServer::open(std::string& error) {
    if (m_wake[0] < 0) {
        error = "no wake-up pipe";
        return false;
    }
    if (m_options.pty) {
        m_pty = SimPty::open(m_bus.baud(), error);
        if (!m_pty)
            return false;
        if (!m_options.linkPath.empty() && !m_pty->createLink(m_options.linkPath, error))
            return false;
        m_ptyPath = m_pty->slavePath();
        m_endpoints.push_back(std::make_unique<Endpoint>(m_pty->masterFd(), m_bus.newLine(), true));
    }
    if (m_options.tcpPort && !openListener(*m_options.tcpPort, error))
        return false;
    if (m_netSetupConfig) {
        m_netSetup = std::make_unique<SimNetSetup>(*m_netSetupConfig);
        if (!m_netSetup->open(error))
            return false;
    }
    return true;
}

bool SimServer::openListener(int port, std::string& error) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        error = reason("socket");
        return false;
    }
    const int one = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, m_tcpAddress.c_str(), &addr.sin_addr) != 1) {
        error = "not an IPv4 address: " + m_tcpAddress;
        return false;
    }
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listener, 8) != 0) {
        error = reason(m_tcpAddress + ":" + std::to_string(port));
        return false;
    }
    socklen_t len = sizeof addr;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    m_tcpPort = ntohs(addr.sin_port);
    return true;
}

bool SimServer::start(std::string& error) {
    if (!open(error))
        return false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void SimServer::requestStop() {
    if (m_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto n = ::write(m_wake[1], &byte, 1);
    }
}

void SimServer::stop() {
    if (!m_thread.joinable())
        return;
    requestStop();
    m_thread.join();
}

void SimServer::closeAll() {
    for (auto& endpoint : m_endpoints)
        if (!endpoint->dead)
            drop(*endpoint);
    m_endpoints.clear();
    if (m_pty)
        m_pty->close();
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
}

void SimServer::acceptConnection() {
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_endpoints.push_back(std::make_unique<Endpoint>(fd, m_bus.newLine(), false));
}

void SimServer::readFrom(Endpoint& endpoint) {
    char buffer[4096];
    const ssize_t n = endpoint.pty ? ::read(endpoint.fd, buffer, sizeof buffer)
                                   : ::recv(endpoint.fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        // A pty whose program end is closed reads EIO but lives on (we hold a
        // slave open); only a TCP peer that closed ends its connection.
        if (!endpoint.pty)
            drop(endpoint);
        return;
    }
    if (endpoint.pty)
        endpoint.line.clientRate = m_pty->clientRate();
    m_bus.receive(endpoint.line, std::string_view(buffer, static_cast<std::size_t>(n)),
                  steady_clock::now());
}

void SimServer::flush(Endpoint& endpoint) {
    {
        auto lock = m_bus.lock();
        endpoint.unsent += endpoint.line.output.takeDue(steady_clock::now());
    }
    while (!endpoint.unsent.empty()) {
        const ssize_t n =
            endpoint.pty ? ::write(endpoint.fd, endpoint.unsent.data(), endpoint.unsent.size())
                         : ::send(endpoint.fd, endpoint.unsent.data(), endpoint.unsent.size(),
                                  MSG_NOSIGNAL);
        if (n > 0) {
            endpoint.unsent.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        drop(endpoint);
        return;
    }
    if (endpoint.line.output.closed() && !awaitingClientRead(endpoint))
        drop(endpoint);
}

// Hanging up a pty discards what the program has not read yet, so the line
// stays up until the last reply has been read. The bytes take a moment to
// reach the program's input queue: once seen there, the line drops as soon as
// the queue is empty; unseen, it drops after a short settle time. Frames that
// arrive meanwhile are not answered (SimBus ignores a closed line).
bool SimServer::awaitingClientRead(Endpoint& endpoint) {
    if (!endpoint.pty)
        return false;
    const auto now = steady_clock::now();
    if (!endpoint.closingSince)
        endpoint.closingSince = now;
    const auto waited = now - *endpoint.closingSince;
    const bool unread = m_pty->unreadByClient() > 0;
    if (unread)
        endpoint.lastReplySeen = true;
    if (unread)
        return waited < kCloseGrace;
    return !endpoint.lastReplySeen && waited < kCloseSettle;
}

void SimServer::drop(Endpoint& endpoint) {
    if (endpoint.dead)
        return;
    endpoint.dead = true;
    if (endpoint.pty)
        m_pty->close();
    else
        ::close(endpoint.fd);
}

std::optional<nanoseconds> SimServer::pollTimeout() const {
    std::optional<steady_clock::time_point> next;
    {
        auto lock = m_bus.lock();
        for (const auto& endpoint : m_endpoints)
            if (const auto due = endpoint->line.output.nextDue())
                next = next ? std::min(*next, *due) : *due;
    }
    for (const auto& endpoint : m_endpoints)
        if (endpoint->closingSince)
            next = steady_clock::now() + kClosePoll;
    if (!next)
        return std::nullopt;
    return std::clamp<nanoseconds>(*next - steady_clock::now(), nanoseconds(0), seconds(60));
}

// Sleeps as pollTimeout() says, but on a paced line wakes a little before
// bytes are due and polls for the rest of the time.
std::optional<nanoseconds> SimServer::pacedPollTimeout() const {
    const auto timeout = pollTimeout();
    if (!m_paced || !timeout)
        return timeout;
    return *timeout <= kSpinBeforeDue ? nanoseconds(0) : *timeout - kSpinBeforeDue;
}

void SimServer::run() {
    m_paced = m_bus.paced();
    // Paced output must leave on time: ask for timed wake-ups without the
    // kernel's default 50 µs slack.
    (void)::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({m_wake[0], POLLIN, 0});
        if (m_listener >= 0)
            fds.push_back({m_listener, POLLIN, 0});
        if (m_netSetup)
            fds.push_back({m_netSetup->fd(), POLLIN, 0});
        for (const auto& endpoint : m_endpoints) {
            const short events = POLLIN | (endpoint->unsent.empty() ? 0 : POLLOUT);
            fds.push_back({endpoint->fd, events, 0});
        }
        // ppoll: paced output needs sub-millisecond wake-ups.
        const auto timeout = pacedPollTimeout();
        timespec ts{};
        if (timeout) {
            ts.tv_sec = static_cast<time_t>(duration_cast<seconds>(*timeout).count());
            ts.tv_nsec = static_cast<long>((*timeout % seconds(1)).count());
        }
        if (::ppoll(fds.data(), fds.size(), timeout ? &ts : nullptr, nullptr) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN)
            break;
        std::size_t at = 1;
        if (m_listener >= 0 && (fds[at++].revents & POLLIN))
            acceptConnection();
        if (m_netSetup && (fds[at++].revents & POLLIN))
            if (const std::string line = m_netSetup->handleReadable(); !line.empty())
                std::cerr << "quendal-sim: " << line << std::endl;
        for (std::size_t i = 0; i + at < fds.size(); ++i) {
            Endpoint& endpoint = *m_endpoints[i];
            const short revents = fds[i + at].revents;
            if (revents & POLLIN)
                readFrom(endpoint);
            else if (!endpoint.pty && (revents & (POLLHUP | POLLERR)))
                drop(endpoint);
        }
        for (auto& endpoint : m_endpoints)
            if (!endpoint->dead)
                flush(*endpoint);
        std::erase_if(m_endpoints, [](const auto& e) { return e->dead; });
        // A dropped pty ends the service unless TCP goes on.
        if (m_pty && !m_pty->isOpen() && m_listener < 0)
            break;
    }
}

} // namespace quendal::sim

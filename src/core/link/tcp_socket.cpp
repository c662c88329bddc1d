/*
 * Wraps a connected TCP descriptor as a Transport. Every operation is non-blocking or bounded by
 * poll. lose() records the reason and sets m_lost, after which purgeInput, write, read and
 * stillOpen all fail at once. A peer that only stops taking data sets the error text without
 * marking the connection lost.
 */
#include "link/tcp_socket.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendal {

namespace {
constexpr std::size_t kReceiveSize = 65535;
constexpr const char* kPeerClosed = "the other side closed the connection";
} // namespace

TcpSocket::TcpSocket(int fd, std::string peer) : m_fd(fd), m_peer(std::move(peer)) {
    // TCP_NODELAY sends short commands at once instead of holding them to join later data; a
    // failure to set it is ignored.
    const int one = 1;
    (void)setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

TcpSocket::~TcpSocket() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void TcpSocket::lose(const std::string& why) {
    m_error = why;
    m_lost = true;
}

// Reads and drops everything already received until the socket would block; a zero-byte recv means
// the peer closed.
bool TcpSocket::purgeInput() {
    if (m_lost)
        return false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        lose(n == 0 ? kPeerClosed : std::strerror(errno));
        return false;
    }
}

bool TcpSocket::write(std::string_view bytes) {
    if (m_lost)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a SIGPIPE.
        const ssize_t n =
            ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            lose(errno == EPIPE ? kPeerClosed : std::strerror(errno));
            return false;
        }
        // The peer's window is full: wait until it takes more, but not forever.
        pollfd pfd{m_fd, POLLOUT, 0};
        // A poll interrupted by a signal starts the wait again.
        const int ready = ::poll(&pfd, 1, static_cast<int>(m_writeTimeout.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // A time-out or failed poll reports an error but leaves the connection usable for later
        // calls.
        if (ready <= 0) {
            m_error = "the other side takes no data";
            return false;
        }
        if (pfd.revents & (POLLERR | POLLHUP)) {
            lose(kPeerClosed);
            return false;
        }
    }
    return true;
}

Transport::ReadResult TcpSocket::read(std::string& out, std::chrono::milliseconds wait) {
    ReadResult result;
    if (m_lost) {
        result.lost = true;
        return result;
    }
    pollfd pfd{m_fd, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, static_cast<int>(wait.count()));
    // A time-out or failed poll returns an empty result without losing the connection.
    if (ready <= 0)
        return result;
    const std::size_t before = out.size();
    // Up to 65535 bytes are appended to `out` and the unused space trimmed, so earlier contents
    // stay.
    out.resize(before + kReceiveSize);
    const ssize_t n = ::recv(m_fd, out.data() + before, kReceiveSize, MSG_DONTWAIT);
    out.resize(before + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0) {
        result.count = static_cast<std::size_t>(n);
        return result;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return result;
    lose(n == 0 ? kPeerClosed : std::strerror(errno));
    result.lost = true;
    return result;
}

bool TcpSocket::stillOpen() {
    if (m_lost)
        return false;
    char byte = 0;
    // Peeking one byte leaves any data for read(); pending data or nothing yet means open, and a
    // zero return means the peer closed.
    const ssize_t n = ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)))
        return true;
    lose(n == 0 ? kPeerClosed : std::strerror(errno));
    return false;
}

} // namespace quendal

/*
 * Opens a TCP connection without blocking: the host is resolved, a non-blocking connect is started
 * on the first address, and awaitConnect() polls it in short waits, calling the caller's pump
 * between them, until SO_ERROR gives the outcome or the time-out passes. On success the descriptor
 * is handed to a TcpSocket; a failure comes back as a ConnectResult with an error code and text.
 */
#include "link/tcp_connector.h"

#include "link/connect_error.h"
#include "link/network_endpoint.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendal {

using namespace std::chrono;

namespace {

constexpr milliseconds kSlice{10};

ConnectResult failure(int err, bool atOnce) {
    ConnectResult result;
    result.failedAtOnce = atOnce;
    result.code = ConnectError::codeFromErrno(err);
    result.detail = std::strerror(err);
    return result;
}

// Waits for the connect to finish; 0 when connected, else the errno.
int awaitConnect(int fd, milliseconds timeout, const std::function<void()>& pump) {
    const auto deadline = steady_clock::now() + timeout;
    for (;;) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0)
            return ETIMEDOUT;
        pollfd pfd{fd, POLLOUT, 0};
        // Each wait lasts at most 11 ms so the pump runs often; a 3000 ms timeout gives roughly
        // 300 waits.
        const int ready = ::poll(&pfd, 1, static_cast<int>(std::min(left, kSlice).count()) + 1);
        // An interrupted poll goes round again after the pump.
        if (ready < 0 && errno != EINTR)
            return errno;
        if (ready > 0) {
            int err = 0;
            socklen_t len = sizeof err;
            // Writable means the connect has finished; SO_ERROR then holds 0 on success or the
            // errno of the failure.
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                return errno;
            return err;
        }
        if (pump)
            pump();
    }
}

} // namespace

ConnectResult TcpConnector::connect(const std::string& host, const std::string& port,
                                    milliseconds timeout, const std::function<void()>& pump) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICSERV requires the port to be a number, and only the first address found is tried.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int gai = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    // A resolve failure sets no code, only the text.
    if (gai != 0 || !found) {
        ConnectResult result;
        result.failedAtOnce = true;
        result.detail = "cannot resolve \"" + host + "\": " + ::gai_strerror(gai);
        return result;
    }
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, ::freeaddrinfo);
    const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            found->ai_protocol);
    if (fd < 0)
        return failure(errno, true);
    // EINPROGRESS is the normal start of a non-blocking connect; the outcome comes later from
    // awaitConnect().
    if (::connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
        const int err = errno;
        ::close(fd);
        // A refusal on loopback is known at once; it is still the outcome of
        // the attempt, not a failed call.
        return failure(err, err != ECONNREFUSED && err != ENETUNREACH && err != EHOSTUNREACH);
    }
    if (const int err = awaitConnect(fd, timeout, pump)) {
        ::close(fd);
        return failure(err, false);
    }
    ConnectResult result;
    // The TcpSocket now owns the descriptor and is named by the host and port.
    result.socket = std::make_unique<TcpSocket>(fd, NetworkEndpoint{host, port}.text());
    return result;
}

} // namespace quendal

#pragma once

#include "link/tcp_socket.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace quendal {

// How a connect attempt ended.
struct ConnectResult {
    std::unique_ptr<TcpSocket> socket; // set when connected
    // The connect call itself failed (no such host, no socket): "Connection failed!".
    bool failedAtOnce = false;
    int code = 0;       // socket error number of a failure (10061, ...), see ConnectError
    std::string detail; // why, in words, for logs and the command line
};

// Opens a TCP connection without blocking the caller's window: a
// non-blocking connect whose completion is watched with poll() and SO_ERROR,
// calling `pump` between short waits.
class TcpConnector {
public:
    static ConnectResult connect(const std::string& host, const std::string& port,
                                 std::chrono::milliseconds timeout,
                                 const std::function<void()>& pump = {});
};

} // namespace quendal

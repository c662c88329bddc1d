#pragma once

#include "link/transport.h"

#include <string>

namespace quendal {

// A connected TCP socket as a transport (non-blocking, TCP_NODELAY). A peer
// that closes the connection shows as a lost line at once.
class TcpSocket final : public Transport {
public:
    // Takes ownership of a connected socket; `peer` names it ("host:port").
    TcpSocket(int fd, std::string peer);
    ~TcpSocket() override;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Receives and throws away what has arrived; false when the peer has closed.
    bool purgeInput() override;
    bool write(std::string_view bytes) override;
    ReadResult read(std::string& out, std::chrono::milliseconds wait) override;
    std::string name() const override { return m_peer; }
    std::string errorText() const override { return m_error; }
    bool lineLost() const override { return m_lost; }

    // Looks without waiting whether the peer has closed; true while it has not.
    bool stillOpen() override;
    int fd() const { return m_fd; }
    // How long write() waits for a peer that does not take its bytes.
    void setWriteTimeout(std::chrono::milliseconds timeout) { m_writeTimeout = timeout; }

private:
    void lose(const std::string& why);

    int m_fd = -1;
    std::string m_peer;
    std::string m_error;
    bool m_lost = false;
    std::chrono::milliseconds m_writeTimeout{5000};
};

} // namespace quendal

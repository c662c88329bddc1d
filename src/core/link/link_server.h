#pragma once

#include "link/allow_list.h"
#include "link/network_endpoint.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace quendal {

class ControllerLink;
class ServerRelay;
class TcpSocket;

struct LinkServerOptions {
    NetworkEndpoint listen{"127.0.0.1", "8000"};
    AllowList allow;
    // A client that starts an upload and then sends nothing for this long is dropped.
    std::chrono::milliseconds uploadStall{30000};
};

// Shares the link's serial controller with one ComServer client at a time.
// It listens only on the address it is given, admits only the clients the
// allow list names, accepts and closes at once a client that arrives while
// another is served, and drops a client that sends what cannot be a command
// or stalls in an upload. Every forwarded command runs to its end before the
// server looks at anything else, so a stop request takes effect between
// transactions. All of it runs on the calling thread.
class LinkServer {
public:
    using Logger = std::function<void(const std::string& line)>;

    LinkServer(ControllerLink& link, LinkServerOptions options, Logger log);
    ~LinkServer();
    LinkServer(const LinkServer&) = delete;
    LinkServer& operator=(const LinkServer&) = delete;

    // Binds and listens; false with a sentence in `error`.
    bool open(std::string& error);
    // Serves until requestStop(), then drops the client.
    void run();
    // One round: waits up to `wait` (forever when negative) for a client, a
    // command or a stop request and handles what came. False once a stop was
    // requested. A call made while another is still in its transaction (from
    // a window message dispatched meanwhile) does nothing.
    bool step(std::chrono::milliseconds wait);
    // Drops the client, if any (the server goes on listening).
    void disconnectClient();
    // Told the client's address when one is admitted, and "" when it goes.
    std::function<void(const std::string& client)> onClientChanged;
    // Safe from a signal handler and from another thread.
    void requestStop();

    // The port listened on (useful when 0 was asked for).
    int port() const { return m_port; }
    bool clientConnected() const { return m_client != nullptr; }
    // True while step() runs (a forwarded transaction may dispatch window messages).
    bool stepping() const { return m_stepping; }

private:
    void acceptClients();
    void serveClient();
    void dropClient(const std::string& why);
    void checkStall();

    ControllerLink& m_link;
    LinkServerOptions m_options;
    Logger m_log;
    int m_listener = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::unique_ptr<TcpSocket> m_client;
    std::unique_ptr<ServerRelay> m_relay;
    std::chrono::steady_clock::time_point m_lastReceived{};
    bool m_stepping = false;
};

} // namespace quendal

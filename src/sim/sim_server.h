#pragma once

#include "link/network_setup_config.h"
#include "sim_line.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quendal::sim {

class SimBus;
class SimNetSetup;
class SimPty;

struct SimServerOptions {
    bool pty = true;
    std::string linkPath;         // symlink to the pty slave; empty for none
    std::optional<int> tcpPort;   // listen on 127.0.0.1 (0: any free port)
};

// Serves a bus on a pseudo-terminal and/or TCP (loopback only) with one
// poll() loop. run() serves on the calling thread until stop is requested
// (from a signal handler, too) or the pty line is dropped; start() runs the
// same loop on a background thread for tests.
class SimServer {
public:
    SimServer(SimBus& bus, SimServerOptions options);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Before open(): listen for TCP on another address (in a network namespace).
    void setTcpAddress(std::string address) { m_tcpAddress = std::move(address); }
    // Before open(): take the network set-up's address packet (UDP 22222),
    // inside a network namespace of the simulator's own.
    void enableNetSetup(NetworkSetupConfig config) { m_netSetupConfig = std::move(config); }

    // Creates the pty and the listener; false with a reason on failure.
    bool open(std::string& error);
    void run();
    bool start(std::string& error);
    void stop();
    // Safe to call from a signal handler.
    void requestStop();

    const std::string& ptyPath() const { return m_ptyPath; }
    int tcpPort() const { return m_tcpPort; }

private:
    struct Endpoint {
        Endpoint(int descriptor, SimLine simLine, bool isPty)
            : fd(descriptor), line(std::move(simLine)), pty(isPty) {}
        int fd;
        SimLine line;
        bool pty;
        std::string unsent;
        bool dead = false;
        std::optional<std::chrono::steady_clock::time_point> closingSince;
        bool lastReplySeen = false; // the last reply reached the program's input queue
    };

    bool openListener(int port, std::string& error);
    void acceptConnection();
    void readFrom(Endpoint& endpoint);
    void flush(Endpoint& endpoint);
    void drop(Endpoint& endpoint);
    bool awaitingClientRead(Endpoint& endpoint);
    std::optional<std::chrono::nanoseconds> pollTimeout() const;
    std::optional<std::chrono::nanoseconds> pacedPollTimeout() const;
    void closeAll();

    SimBus& m_bus;
    SimServerOptions m_options;
    std::unique_ptr<SimPty> m_pty;
    std::unique_ptr<SimNetSetup> m_netSetup;
    std::string m_tcpAddress = "127.0.0.1";
    std::optional<NetworkSetupConfig> m_netSetupConfig;
    std::string m_ptyPath;
    int m_listener = -1;
    int m_tcpPort = -1;
    int m_wake[2] = {-1, -1};
    bool m_paced = false; // read when run() starts
    std::vector<std::unique_ptr<Endpoint>> m_endpoints;
    std::thread m_thread;
};

} // namespace quendal::sim

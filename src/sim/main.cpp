// quendal-sim: a simulated controller on a pseudo-terminal and, optionally, TCP.
#include "sim_bus.h"
#include "sim_options.h"
#include "sim_server.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

using namespace quendal;
using namespace quendal::sim;

namespace {

// Read by the signal handler; it points at the server only while run() is in progress in main.
SimServer* g_server = nullptr;

// This only asks the server to stop; the shutdown itself happens when run() returns in main.
extern "C" void onSignal(int) {
    if (g_server)
        g_server->requestStop();
}

} // namespace

int main(int argc, char** argv) {
    // Before anything else: --version opens no pseudo-terminal.
    for (int i = 1; i < argc; ++i) {
        // Scanned before parsing, so --version works whatever other arguments are given.
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "quendal-sim " << QUENDAL_VERSION << " (" << QUENDAL_BUILD << ")\n";
            return 0;
        }
    }
    std::string error;
    const auto options = SimOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "quendal-sim: " << error << '\n' << SimOptions::synopsis() << '\n';
        // 64 is the conventional usage-error status; failures after parsing exit with 1.
        return 64;
    }
    if (options->help) {
        std::cout << SimOptions::usage() << '\n';
        return 0;
    }
    auto bus = options->makeBus();
    if (!options->loadPrograms(*bus, error)) {
        std::cerr << "quendal-sim: " << error << '\n';
        return 1;
    }
    bus->log().setKeepRecords(false);
    if (!options->logPath.empty() && !bus->log().writeTo(options->logPath)) {
        std::cerr << "quendal-sim: " << options->logPath << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    SimServer server(*bus, SimServerOptions{true, options->linkPath, options->tcpPort});
    server.setTcpAddress(options->tcpAddress);
    if (options->netSetup) {
        const auto config = NetworkSetupConfig::load(error);
        if (!config) {
            std::cerr << "quendal-sim: " << error << '\n';
            return 1;
        }
        server.enableNetSetup(*config);
    }
    if (!server.open(error)) {
        std::cerr << "quendal-sim: " << error << '\n';
        return 1;
    }
    // Handlers first: whoever reads the path below may signal us at once.
    g_server = &server;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // With SIGPIPE ignored, writing to a closed peer fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // The pseudo-terminal path, and the TCP port when one was asked for, go out on their own lines
    // and are flushed, so a process reading stdout can connect right away.
    std::cout << server.ptyPath() << '\n';
    if (options->tcpPort)
        std::cout << "tcp " << server.tcpPort() << '\n';
    std::cout.flush();
    server.run();
    // Cleared before the server is destroyed, so a late signal finds no server.
    g_server = nullptr;
    return 0;
}

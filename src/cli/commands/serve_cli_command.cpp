/*
 * Implements serve. It checks that a serial port is given and that the controller type can be
 * shared, then builds LinkServerOptions from the --listen and --allow texts. It opens a LinkServer
 * that logs to stderr with a "serve: " prefix and runs it until it returns. While it runs,
 * StopSignals routes SIGINT and SIGTERM to requestStop through the file-level pointer g_server,
 * and it restores the old handlers when it goes out of scope.
 */
#include "serve_cli_command.h"

#include "link/controller_link.h"
#include "link/link_server.h"

#include <CLI/CLI.hpp>

#include <csignal>

namespace quendal::cli {

namespace {

// Set only while a StopSignals lives; the C signal handler has no other way to reach the server.
LinkServer* g_server = nullptr;

// It only forwards the request; stopping is left to the server.
extern "C" void onStopSignal(int) {
    if (g_server)
        g_server->requestStop();
}

// SIGINT and SIGTERM ask the server to stop while it runs; the serial
// transaction in flight finishes first.
class StopSignals {
public:
    explicit StopSignals(LinkServer& server) {
        // The pointer is set before the handlers are installed, so a signal right after sigaction
        // already finds the server.
        g_server = &server;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_oldInt);
        sigaction(SIGTERM, &action, &m_oldTerm);
    }
    ~StopSignals() {
        // Handlers are restored before the pointer is cleared, so onStopSignal is gone before the
        // server reference is dropped.
        sigaction(SIGINT, &m_oldInt, nullptr);
        sigaction(SIGTERM, &m_oldTerm, nullptr);
        g_server = nullptr;
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction m_oldInt {};
    struct sigaction m_oldTerm {};
};

} // namespace

CLI::App* ServeCliCommand::define(CLI::App& app) {
    CLI::App* serve = app.add_subcommand(
        "serve", "Share the controller on --port with one client at a time (NO authentication)");
    serve
        ->add_option("--listen", m_listen, "Address and port to listen on (default 127.0.0.1:8000)")
        ->type_name("ADDRESS:PORT")
        ->check(CLI::Validator(
            [](std::string& v) {
                std::string error;
                // This is the same parse run uses later, so a given value that passes here parses
                // there too.
                return NetworkEndpoint::parse(v, error, true) ? std::string() : error;
            },
            "", "listen"));
    serve
        ->add_option("--allow", m_allow,
                     "Admit clients of this address block, e.g. 192.168.1.0/24 (repeatable; "
                     "default: loopback only)")
        ->type_name("CIDR")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& v) {
                std::string error;
                AllowList probe;
                // A throwaway list: only the error text matters at parse time, and run adds the
                // blocks again to the real list.
                return probe.add(v, error) ? std::string() : error;
            },
            "", "allow"));
    return serve;
}

int ServeCliCommand::run(CliContext& context) {
    if (context.options.port.empty()) {
        context.err << "quendal-cli: serve shares a serial controller: use --port DEVICE"
                    << std::endl;
        return ExitUsage;
    }
    if (context.link.controllerType == ControllerType::PrqAlpha) {
        context.err << "quendal-cli: a PRQ-alpha controller cannot be shared through the server"
                    << std::endl;
        return ExitRefused;
    }
    LinkServerOptions options;
    std::string error;
    // Given values already passed the --listen check at parse time.
    options.listen = *NetworkEndpoint::parse(m_listen, error, true);
    for (const std::string& block : m_allow)
        options.allow.add(block, error);
    std::ostream& log = context.err;
    LinkServer server(context.link, options,
                      [&log](const std::string& line) { log << "serve: " << line << std::endl; });
    if (!server.open(error)) {
        context.err << "quendal-cli: " << error << std::endl;
        return ExitLinkFailed;
    }
    context.err << "serve: the protocol has no authentication: whoever reaches "
                << options.listen.text() << " and is admitted can move the machine" << std::endl;
    StopSignals signals(server);
    server.run();
    return ExitOk;
}

} // namespace quendal::cli

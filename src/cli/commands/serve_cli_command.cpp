#include "serve_cli_command.h"

#include "link/controller_link.h"

#include <csignal>

namespace quendal::cli {

namespace {

LinkServer* g_server = nullptr;

extern "C" void onStopSignal(int) {
    if (g_server)
        g_server->requestStop();
}

// SIGINT and SIGTERM ask the server to stop while it runs; the serial
// transaction in flight finishes first.
class StopSignals {
public:
    explicit StopSignals(LinkServer& server) {
        g_server = &server;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_oldInt);
        sigaction(SIGTERM, &action, &m_oldTerm);
    }
    ~StopSignals() {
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

bool ServeCliCommand::parse(const std::vector<std::string>& args, LinkServerOptions& options,
                            std::string& error) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a != "--listen" && a != "--allow") || i + 1 >= args.size()) {
            error = a == "--listen" || a == "--allow" ? a + " needs a value"
                                                      : "unknown argument \"" + a + "\"";
            return false;
        }
        const std::string& v = args[++i];
        if (a == "--allow") {
            if (!options.allow.add(v, error))
                return false;
        } else if (const auto endpoint = NetworkEndpoint::parse(v, error, true)) {
            options.listen = *endpoint;
        } else {
            error = "--listen: " + error;
            return false;
        }
    }
    return true;
}

bool ServeCliCommand::checkArguments(const std::vector<std::string>& args,
                                     std::string& error) const {
    LinkServerOptions options;
    return parse(args, options, error);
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
    parse(context.options.args, options, error);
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

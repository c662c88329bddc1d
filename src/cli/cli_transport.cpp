/*
 * Validates and opens the one transport the options choose. check counts how many of port, server
 * and ethernet are set and parses the network endpoints in advance, so open can rely on exactly
 * one being given and parseable. open either toggles the serial port on the link, or builds an
 * EthernetConnection and connects it directly or through a COM server, reporting failures on
 * `err`.
 */
#include "cli_transport.h"

#include "cli_operator.h"
#include "link/controller_link.h"
#include "link/ethernet_connection.h"
#include "link/network_endpoint.h"

namespace quendal::cli {

std::string CliTransport::check(const CliOptions& options) {
    // Each non-empty option adds 1, so given runs from 0 to 3; zero and several are told apart for
    // the message.
    const int given = !options.port.empty() + !options.server.empty() + !options.ethernet.empty();
    if (given == 0)
        return "--port DEVICE, --server HOST:PORT or --ethernet HOST:PORT is required "
               "(for example --port /dev/ttyUSB0)";
    if (given > 1)
        return "give only one of --port, --server and --ethernet";
    std::string error;
    // Only the network options are parsed here; a serial device name is passed on as it stands.
    for (const std::string* text : {&options.server, &options.ethernet})
        if (!text->empty() && !NetworkEndpoint::parse(*text, error))
            return (text == &options.server ? "--server: " : "--ethernet: ") + error;
    return {};
}

int CliTransport::open(const CliOptions& options, ControllerLink& link, CliOperator& op,
                       std::ostream& err) {
    if (!options.port.empty()) {
        if (link.TogglePort(options.port, options.params))
            return ExitOk;
        err << link.lastOpenError() << std::endl;
        return ExitLinkFailed;
    }
    const bool direct = !options.ethernet.empty();
    std::string error;
    // The endpoint is dereferenced below without a test, so check must have accepted these options
    // first.
    const auto endpoint = NetworkEndpoint::parse(direct ? options.ethernet : options.server, error);
    EthernetConnection connection(link, op);
    connection.connectTimeout = std::chrono::milliseconds(options.timeoutMs);
    const bool connected = direct ? connection.connectDirect(endpoint->host, endpoint->port)
                                  : connection.connectComServer(endpoint->host, endpoint->port);
    if (connected)
        return ExitOk;
    err << "quendal-cli: cannot connect to " << endpoint->text() << ": " << connection.lastDetail()
        << std::endl;
    return ExitLinkFailed;
}

} // namespace quendal::cli

/*
 * Splits operator text into host and port at the last colon, strips the brackets from an IPv6 host
 * and checks that the port is a decimal number from 1 to 65535. text() rebuilds the form parse
 * accepts, bracketing any host that contains a colon.
 */
#include "link/network_endpoint.h"

#include <charconv>

namespace quendal {

std::optional<NetworkEndpoint> NetworkEndpoint::parse(const std::string& text, std::string& error) {
    // The last colon is used so that "[::1]:8000" splits into "[::1]" and "8000".
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        error = "\"" + text + "\" is not HOST:PORT (for example 127.0.0.1:8000)";
        return std::nullopt;
    }
    NetworkEndpoint endpoint;
    endpoint.host = text.substr(0, colon);
    endpoint.port = text.substr(colon + 1);
    // A bracketed host needs at least one character inside. An unbracketed host with a colon is
    // rejected: "::1:8000" would give host "::1".
    if (endpoint.host.size() > 2 && endpoint.host.front() == '[' && endpoint.host.back() == ']')
        endpoint.host = endpoint.host.substr(1, endpoint.host.size() - 2);
    else if (endpoint.host.find(':') != std::string::npos) {
        error = "write an IPv6 address in brackets: [" + endpoint.host + "]:" + endpoint.port;
        return std::nullopt;
    }
    int port = 0;
    const char* end = endpoint.port.data() + endpoint.port.size();
    const auto [ptr, ec] = std::from_chars(endpoint.port.data(), end, port);
    // An empty port, trailing text such as "80x", or 0 all fail here.
    if (ec != std::errc() || ptr != end || port < 1 || port > 65535) {
        error = "port \"" + endpoint.port + "\" is not a number from 1 to 65535";
        return std::nullopt;
    }
    return endpoint;
}

std::string NetworkEndpoint::text() const {
    if (host.find(':') != std::string::npos)
        return "[" + host + "]:" + port;
    return host + ":" + port;
}

} // namespace quendal

#pragma once

#include <optional>
#include <string>

namespace quendal {

// A host and port as the operator writes them: "192.168.1.20:22222",
// "localhost:8000", "[::1]:8000".
struct NetworkEndpoint {
    std::string host;
    std::string port;

    // Nullopt with a sentence in `error` when the text is not HOST:PORT with
    // a port from 1 to 65535.
    static std::optional<NetworkEndpoint> parse(const std::string& text, std::string& error);
    std::string text() const;
};

} // namespace quendal

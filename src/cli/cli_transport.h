#pragma once

#include "cli_options.h"

#include <ostream>
#include <string>

namespace quendal {
class ControllerLink;
}

namespace quendal::cli {

class CliOperator;

// The transport options of quendal-cli: --port DEVICE (serial), --server
// HOST:PORT (a server copy of the program) or --ethernet HOST:PORT (a VKL
// controller's own Ethernet interface); exactly one of them.
class CliTransport {
public:
    // Empty when the options name exactly one transport, else the usage error.
    static std::string check(const CliOptions& options);
    // Opens the transport on `link`; ExitOk, or ExitLinkFailed with the
    // reason on `err`.
    static int open(const CliOptions& options, ControllerLink& link, CliOperator& op,
                    std::ostream& err);
};

} // namespace quendal::cli

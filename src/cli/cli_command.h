#pragma once

#include "cli_operator.h"
#include "cli_options.h"

#include <memory>
#include <ostream>

namespace quendal {
class ControllerLink;
}

namespace quendal::cli {

// What a command works with: the parsed options, the open link, the streams.
struct CliContext {
    const CliOptions& options;
    ControllerLink& link;
    CliOperator& op;
    std::ostream& out;
    std::ostream& err;
};

// One quendal-cli command ("send", "info", ...).
class CliCommand {
public:
    virtual ~CliCommand() = default;
    virtual std::string name() const = 0;
    // Checks the command's own arguments before the port is opened; false and
    // a sentence in `error` on a usage error.
    virtual bool checkArguments(const std::vector<std::string>& args, std::string& error) const = 0;
    // Whether the command talks to a controller over the transport options;
    // the network set-up commands make their own connections.
    virtual bool needsController() const { return true; }
    virtual int run(CliContext& context) = 0;
};

// Exit status after a failed procedure: 2 when the link failed (it has said
// why), 1 when the controller or the operator refused.
int failureStatus(const ControllerLink& link);

} // namespace quendal::cli

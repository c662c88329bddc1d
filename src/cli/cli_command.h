#pragma once

#include "cli_operator.h"
#include "cli_options.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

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
    std::istream* in = nullptr; // standard input when null
};

// One quendal-cli command ("send", "info", "program", ...), one class per
// file in commands/. A new command is one such class and one line in
// makeCommands() (cli_app.cpp).
class CliCommand {
public:
    virtual ~CliCommand() = default;
    // Adds the command's CLI11 subcommand to `app` (with its own sub-verbs,
    // options and positionals, bound to members of the command, and a
    // one-line description for --help) and returns it. Everything CLI11 can
    // check (counts, required options, values) is checked there, so run()
    // only starts once the command line is known to be complete.
    virtual CLI::App* define(CLI::App& app) = 0;
    // Whether the chosen command (and sub-verb) talks to a controller: then a
    // transport option is required and the link is open when run() starts.
    // Offline commands (file conversions, ...) return false and get a closed link.
    virtual bool needsController() const { return true; }
    virtual int run(CliContext& context) = 0;
};

// Exit status after a failed procedure: 2 when the link failed (it has said
// why), 1 when the controller or the operator refused.
int failureStatus(const ControllerLink& link);
// Says which command the controller refused last (NAK); returns ExitRefused.
int refusedStatus(const ControllerLink& link, std::ostream& err);

// An input file that cannot be read is a usage error: false after saying so.
bool inputReadable(const std::string& file, std::ostream& err);

} // namespace quendal::cli

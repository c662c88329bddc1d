#pragma once

#include "../cli_command.h"
#include "transfer/card_transfer.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal::cli {

// The NornCard of a PRQ-alpha controller:
//   card list [programs|parameters|registers]
//   card send program|parameters|registers FILE [--name N] [--overwrite]
//   card receive program|parameters|registers NAME... [--out DIR]
//   card delete program|parameters|registers NAME... --yes
//   card format --yes
// Whatever an operation cannot put back onto the controller is written to a
// new folder under --out (default: the current folder), which it names.
class CardCliCommand final : public CliCommand {
public:
    std::string name() const override { return "card"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;

    // The command line after "card", taken apart.
    struct Request {
        std::string verb;
        std::optional<CardKind> kind;
        std::vector<std::string> positional; // FILE, or NAMEs
        std::string name;
        std::string out = ".";
        bool overwrite = false;
    };
    static std::optional<Request> parse(const std::vector<std::string>& args, std::string& error);

private:
    int list(CliContext& context, const Request& request);
    int send(CliContext& context, const Request& request);
    int operate(CliContext& context, const Request& request);
};

} // namespace quendal::cli

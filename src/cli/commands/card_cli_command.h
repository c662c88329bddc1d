#pragma once

#include "../cli_command.h"
#include "transfer/card_transfer.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal::cli {

// The NornCard of a PRQ-alpha controller:
//   card list [programs|parameters|registers] [--json]
//   card send program|parameters|registers FILE [--name N] [--overwrite]
//   card receive program|parameters|registers NAME... [--out DIR]
//   card delete program|parameters|registers NAME... --yes
//   card format --yes
// Whatever an operation cannot put back onto the controller is written to a
// new folder under --out (default: the current folder), which it names.
class CardCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    // The sub-verb's arguments.
    struct Request {
        std::string verb;
        std::string kindWord;                // program, parameters, registers; empty: all (list)
        std::vector<std::string> positional; // FILE, or NAMEs
        std::string name;
        std::string out = ".";
        bool overwrite = false;
    };

    int list(CliContext& context);
    int operate(CliContext& context);

    Request m_request;
    bool m_json = false;
    std::vector<std::pair<std::string, CLI::App*>> m_verbs;
};

} // namespace quendal::cli

#pragma once

#include "../cli_command.h"
#include "link/link_server.h"

namespace quendal::cli {

// serve [--listen ADDRESS:PORT] [--allow CIDR]...: shares the controller on
// --port with one ComServer client at a time until SIGINT or SIGTERM.
class ServeCliCommand final : public CliCommand {
public:
    std::string name() const override { return "serve"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;

private:
    bool parse(const std::vector<std::string>& args, LinkServerOptions& options,
               std::string& error) const;
};

} // namespace quendal::cli

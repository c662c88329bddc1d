#pragma once

#include "../cli_command.h"

#include <string>
#include <vector>

namespace quendal::cli {

// serve [--listen ADDRESS:PORT] [--allow CIDR]...: shares the controller on
// --port with one ComServer client at a time until SIGINT or SIGTERM.
class ServeCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    std::string m_listen = "127.0.0.1:8000";
    std::vector<std::string> m_allow;
};

} // namespace quendal::cli

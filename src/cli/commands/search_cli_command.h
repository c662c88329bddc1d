#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// search: walks the bus addresses and baud rates until a controller answers,
// starting from the port settings given with --params.
class SearchCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;
};

// reset: restarts the controller ("CR").
class ResetCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;
};

} // namespace quendal::cli

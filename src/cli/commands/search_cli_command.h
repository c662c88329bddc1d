#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// search: walks the bus addresses and baud rates until a controller answers,
// starting from the port settings given with --params.
class SearchCliCommand final : public CliCommand {
public:
    std::string name() const override { return "search"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;
};

// reset: restarts the controller ("CR").
class ResetCliCommand final : public CliCommand {
public:
    std::string name() const override { return "reset"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;
};

} // namespace quendal::cli

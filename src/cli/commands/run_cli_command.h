#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// run FILE.apr [--name N]: transmits the program, starts it, polls until it
// ends and reports where and why it stopped.
class RunCliCommand final : public CliCommand {
public:
    std::string name() const override { return "run"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;
};

} // namespace quendal::cli

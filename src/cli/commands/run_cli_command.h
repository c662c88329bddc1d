#pragma once

#include "../cli_command.h"

#include <string>

namespace quendal::cli {

// run FILE.apr [--name N]: transmits the program, starts it, polls until it
// ends and reports where and why it stopped.
class RunCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    struct RunArgs {
        std::string file;
        std::string name;
    };
    RunArgs m_args;
};

} // namespace quendal::cli

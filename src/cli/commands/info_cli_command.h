#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// info: the firmware information report of the selected controller type.
class InfoCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;
};

} // namespace quendal::cli

#pragma once

#include "../cli_command.h"

#include <string>

namespace quendal::cli {

// autorun [NAME]: prints the autorun program, or sets it.
class AutorunCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    std::string m_name;
};

} // namespace quendal::cli

#pragma once

#include "../cli_command.h"

#include <string>
#include <vector>

namespace quendal::cli {

// send TEXT...: one transaction per TEXT, each printed as a direct-mode log line.
class SendCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    std::vector<std::string> m_texts;
};

} // namespace quendal::cli

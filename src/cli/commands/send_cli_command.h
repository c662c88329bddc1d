#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// send TEXT...: one transaction per TEXT, each printed as a direct-mode log line.
class SendCliCommand final : public CliCommand {
public:
    std::string name() const override { return "send"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;
};

} // namespace quendal::cli

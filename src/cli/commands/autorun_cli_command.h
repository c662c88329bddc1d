#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// autorun [NAME]: prints the autorun program, or sets it.
class AutorunCliCommand final : public CliCommand {
public:
    std::string name() const override { return "autorun"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;
};

} // namespace quendal::cli

#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// info: the firmware information report of the selected controller type.
class InfoCliCommand final : public CliCommand {
public:
    std::string name() const override { return "info"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;
};

} // namespace quendal::cli

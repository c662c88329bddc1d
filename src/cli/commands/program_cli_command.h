#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// program send FILE.apr [--name N] [--overwrite]
// program receive NAME... [--out DIR]
// program list
// program delete NAME... --yes [--out DIR]
class ProgramCliCommand final : public CliCommand {
public:
    std::string name() const override { return "program"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;

private:
    int send(CliContext& context);
    int receive(CliContext& context);
    int list(CliContext& context);
    int remove(CliContext& context);
};

} // namespace quendal::cli

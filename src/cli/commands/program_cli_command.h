#pragma once

#include "../cli_command.h"

#include <string>
#include <vector>

namespace quendal::cli {

// program send FILE.apr [--name N] [--overwrite]
// program receive NAME... [--out DIR]
// program list
// program delete NAME... --yes [--out DIR]
class ProgramCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    // The sub-verb's arguments.
    struct ProgramArgs {
        std::vector<std::string> positional;
        std::string name;
        std::string out = ".";
        bool overwrite = false;
    };

    int send(CliContext& context);
    int receive(CliContext& context);
    int list(CliContext& context);
    int remove(CliContext& context);

    ProgramArgs m_args;
    CLI::App* m_send = nullptr;
    CLI::App* m_receive = nullptr;
    CLI::App* m_list = nullptr;
};

} // namespace quendal::cli

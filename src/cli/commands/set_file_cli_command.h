#pragma once

#include "../cli_command.h"

#include <string>

namespace quendal::cli {

// Parameter and register sets between files and the controller:
//   parameters send FILE.apa [--yes] | parameters receive --out FILE.apa
//   registers send FILE.are | registers receive --out FILE.are | registers clear --yes
class SetFileCliCommand final : public CliCommand {
public:
    enum class Kind { Parameters, Registers };

    explicit SetFileCliCommand(Kind kind) : m_kind(kind) {}
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    int send(CliContext& context, const std::string& file);
    int receive(CliContext& context, const std::string& out);

    Kind m_kind;
    std::string m_file; // send FILE
    std::string m_out;  // receive --out FILE
    CLI::App* m_send = nullptr;
    CLI::App* m_receive = nullptr;
};

} // namespace quendal::cli

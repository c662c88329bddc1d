#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// Parameter and register sets between files and the controller:
//   parameters send FILE.apa [--yes] | parameters receive --out FILE.apa
//   registers send FILE.are | registers receive --out FILE.are | registers clear --yes
class SetFileCliCommand final : public CliCommand {
public:
    enum class Kind { Parameters, Registers };

    explicit SetFileCliCommand(Kind kind) : m_kind(kind) {}
    std::string name() const override { return m_kind == Kind::Parameters ? "parameters" : "registers"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;

private:
    int send(CliContext& context, const std::string& file);
    int receive(CliContext& context, const std::string& out);

    Kind m_kind;
};

} // namespace quendal::cli

#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// One of the live-operation commands (position, move, reference, stop,
// frequency, io, output, status), carried out by MachineProcedures.
class MachineCliCommand final : public CliCommand {
public:
    explicit MachineCliCommand(std::string name) : m_name(std::move(name)) {}
    std::string name() const override { return m_name; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    int run(CliContext& context) override;

private:
    std::string m_name;
};

} // namespace quendal::cli

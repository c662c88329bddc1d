#pragma once

#include "../cli_command.h"

#include <optional>
#include <string>

namespace quendal::cli {

// One of the live-operation commands (position, move, reference, stop,
// frequency, io, output, status), carried out by MachineProcedures.
class MachineCliCommand final : public CliCommand {
public:
    explicit MachineCliCommand(std::string name) : m_name(std::move(name)) {}
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    std::string m_name;
    int m_axis = 0;
    std::string m_value; // DISTANCE, plus|minus, HZ or on|off
    int m_number = 0;    // output number
    bool m_absolute = false;
    bool m_noWait = false;
    bool m_json = false;
    std::optional<int> m_watchMs;
};

} // namespace quendal::cli

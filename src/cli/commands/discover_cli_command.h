#pragma once

#include "../cli_command.h"

#include <string>

namespace quendal::cli {

// discover [--interface ADDRESS] [--json]: lists the VKL controllers on the local
// network (address and "IVR" reply, or "! UNBEKANNT !").
class DiscoverCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    bool needsController() const override { return false; }
    int run(CliContext& context) override;

private:
    std::string m_interface;
    bool m_json = false;
};

} // namespace quendal::cli

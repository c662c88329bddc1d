#pragma once

#include "../cli_command.h"

namespace quendal::cli {

// discover [--interface ADDRESS]: lists the VKL controllers on the local
// network (address and "IVR" reply, or "! UNBEKANNT !").
class DiscoverCliCommand final : public CliCommand {
public:
    std::string name() const override { return "discover"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    bool needsController() const override { return false; }
    int run(CliContext& context) override;
};

} // namespace quendal::cli

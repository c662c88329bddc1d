#pragma once

#include "../cli_command.h"
#include "link/setup_packet.h"

namespace quendal::cli {

// set-ip --mac MAC (--ip A.B.C.D | --dhcp) --interface ADDRESS: gives the
// controller with that MAC a static address, or returns it to DHCP.
class SetIpCliCommand final : public CliCommand {
public:
    std::string name() const override { return "set-ip"; }
    bool checkArguments(const std::vector<std::string>& args, std::string& error) const override;
    bool needsController() const override { return false; }
    int run(CliContext& context) override;

private:
    bool parse(const std::vector<std::string>& args, SetupPacket& packet, std::string& interface,
               std::string& error) const;
};

} // namespace quendal::cli

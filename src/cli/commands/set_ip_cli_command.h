#pragma once

#include "../cli_command.h"

#include <string>

namespace quendal::cli {

// set-ip --mac MAC (--ip A.B.C.D | --dhcp) --interface ADDRESS: gives the
// controller with that MAC a static address, or returns it to DHCP.
class SetIpCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    bool needsController() const override { return false; }
    int run(CliContext& context) override;

private:
    std::string m_mac;
    std::string m_ip;
    bool m_dhcp = false;
    std::string m_interface;
};

} // namespace quendal::cli

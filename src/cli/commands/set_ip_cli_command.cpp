/*
 * Implements set-ip, which needs no controller link. It checks --mac and --ip while parsing and
 * requires exactly one of --ip and --dhcp. It builds a SetupPacket from the MAC and, unless --dhcp
 * is given, the address. Then it loads the network setup configuration and sends the packet with
 * its signature from the given interface.
 */
#include "set_ip_cli_command.h"

#include "link/address_assignment.h"
#include "link/network_setup_config.h"
#include "link/setup_packet.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* SetIpCliCommand::define(CLI::App& app) {
    CLI::App* setIp = app.add_subcommand(
        "set-ip", "Give a VKL controller a static address (--ip) or return it to DHCP (--dhcp)");
    setIp->add_option("--mac", m_mac, "The controller's MAC address, e.g. 00:1A:2B:3C:4D:5E")
        ->type_name("MAC")
        ->required()
        ->check(CLI::Validator(
            [](std::string& v) {
                return SetupPacket::parseMac(v) ? std::string()
                                                : "\"" + v + "\" is not a MAC address";
            },
            "", "mac"));
    auto* ip = setIp->add_option("--ip", m_ip, "The new address")
                   ->type_name("A.B.C.D")
                   ->check(CLI::Validator(
                       [](std::string& v) {
                           return SetupPacket::parseAddress(v) ? std::string()
                                                               : "\"" + v + "\" is not an address";
                       },
                       "", "ip"));
    auto* dhcp = setIp->add_flag("--dhcp", m_dhcp, "Return the controller to DHCP (0.0.0.0)");
    // excludes rejects both options together; the case of neither is left to run.
    ip->excludes(dhcp);
    setIp->add_option("--interface", m_interface, "Local address of the interface to send from")
        ->type_name("ADDRESS")
        ->required();
    return setIp;
}

int SetIpCliCommand::run(CliContext& context) {
    // True when neither is given (empty ip, no dhcp: true == true) or both are; either way it is a
    // usage error.
    if (m_ip.empty() == !m_dhcp) {
        context.err << "quendal-cli: set-ip needs --ip A.B.C.D or --dhcp" << std::endl;
        return ExitUsage;
    }
    SetupPacket packet;
    packet.mac = *SetupPacket::parseMac(m_mac);
    // With --dhcp, packet.address keeps its default value.
    if (!m_dhcp)
        packet.address = *SetupPacket::parseAddress(m_ip);
    std::string error;
    const auto config = NetworkSetupConfig::load(error);
    // A configuration that cannot be loaded counts as a usage error, not a network failure.
    if (!config) {
        context.err << "quendal-cli: " << error << std::endl;
        return ExitUsage;
    }
    if (!AddressAssignment::send(m_interface, packet, config->signature, error)) {
        context.err << "quendal-cli: " << error << std::endl;
        return ExitLinkFailed;
    }
    return ExitOk;
}

} // namespace quendal::cli

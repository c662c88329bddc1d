#include "set_ip_cli_command.h"

#include "link/address_assignment.h"
#include "link/network_setup_config.h"

namespace quendal::cli {

bool SetIpCliCommand::parse(const std::vector<std::string>& args, SetupPacket& packet,
                            std::string& interface, std::string& error) const {
    bool mac = false;
    int addresses = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dhcp") {
            packet.address = {};
            ++addresses;
            continue;
        }
        if (i + 1 >= args.size() || (a != "--mac" && a != "--ip" && a != "--interface")) {
            error = "unknown argument \"" + a + "\" or a value missing";
            return false;
        }
        const std::string& v = args[++i];
        if (a == "--mac") {
            const auto parsed = SetupPacket::parseMac(v);
            if (!parsed) {
                error = "--mac: \"" + v + "\" is not a MAC address like 00:1A:2B:3C:4D:5E";
                return false;
            }
            packet.mac = *parsed;
            mac = true;
        } else if (a == "--ip") {
            const auto parsed = SetupPacket::parseAddress(v);
            if (!parsed) {
                error = "--ip: \"" + v + "\" is not an address like 192.168.1.20";
                return false;
            }
            packet.address = *parsed;
            ++addresses;
        } else {
            interface = v;
        }
    }
    if (!mac || addresses != 1 || interface.empty()) {
        error = "needs --mac MAC, one of --ip A.B.C.D and --dhcp, and --interface ADDRESS";
        return false;
    }
    return true;
}

bool SetIpCliCommand::checkArguments(const std::vector<std::string>& args,
                                     std::string& error) const {
    SetupPacket packet;
    std::string interface;
    return parse(args, packet, interface, error);
}

int SetIpCliCommand::run(CliContext& context) {
    SetupPacket packet;
    std::string interface;
    std::string error;
    parse(context.options.args, packet, interface, error);
    const auto config = NetworkSetupConfig::load(error);
    if (!config) {
        context.err << "quendal-cli: " << error << std::endl;
        return ExitUsage;
    }
    if (!AddressAssignment::send(interface, packet, config->signature, error)) {
        context.err << "quendal-cli: " << error << std::endl;
        return ExitLinkFailed;
    }
    return ExitOk;
}

} // namespace quendal::cli

#include "discover_cli_command.h"

#include "link/controller_discovery.h"
#include "link/controller_link.h"

namespace quendal::cli {

bool DiscoverCliCommand::checkArguments(const std::vector<std::string>& args,
                                        std::string& error) const {
    if (args.empty() || (args.size() == 2 && args[0] == "--interface"))
        return true;
    error = "takes only --interface ADDRESS";
    return false;
}

int DiscoverCliCommand::run(CliContext& context) {
    std::string error;
    const auto config = NetworkSetupConfig::load(error);
    if (!config) {
        context.err << "quendal-cli: " << error << std::endl;
        return ExitUsage;
    }
    ControllerDiscovery discovery(context.link, context.op, *config);
    const auto found = discovery.run(context.options.args.empty() ? "" : context.options.args[1]);
    for (const std::string& note : discovery.notes())
        context.err << "discover: " << note << std::endl;
    for (const DiscoveredController& controller : found)
        context.out << controller.address << '\t' << controller.text << std::endl;
    return ExitOk;
}

} // namespace quendal::cli

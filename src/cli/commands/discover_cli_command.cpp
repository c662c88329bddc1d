/*
 * Implements the "discover" subcommand. It loads the network setup configuration, runs a
 * ControllerDiscovery over the context's link and operation, and reports each controller found.
 * The report is either tab-separated lines or one JSON object. Discovery notes go to stderr before
 * the results, so stdout holds only the list. If the configuration fails to load, the command ends
 * with ExitUsage before any search starts.
 */
#include "discover_cli_command.h"

#include "../cli_json.h"

#include "link/controller_discovery.h"
#include "link/controller_link.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* DiscoverCliCommand::define(CLI::App& app) {
    CLI::App* discover = app.add_subcommand(
        "discover", "List the VKL controllers on the local network (address, IVR reply)");
    discover->add_option("--interface", m_interface, "Search from this local address only")
        ->type_name("ADDRESS");
    addJsonFlag(*discover, m_json);
    return discover;
}

int DiscoverCliCommand::run(CliContext& context) {
    std::string error;
    // When the returned optional is empty, load has put its reason in error, and that text is
    // reported as a usage error.
    const auto config = NetworkSetupConfig::load(error);
    if (!config) {
        context.err << "quendal-cli: " << error << std::endl;
        return ExitUsage;
    }
    ControllerDiscovery discovery(context.link, context.op, *config);
    const auto found = discovery.run(m_interface);
    // The notes go to err so that out stays limited to the list or the JSON document.
    for (const std::string& note : discovery.notes())
        context.err << "discover: " << note << std::endl;
    if (m_json) {
        // {"controllers": [{"address": "10.0.0.5", "model": "...", "vkl": true}, ...]}
        nlohmann::ordered_json controllers = nlohmann::ordered_json::array();
        for (const DiscoveredController& controller : found)
            controllers.push_back({{"address", controller.address},
                                   {"model", controller.text},
                                   {"vkl", controller.vkl}});
        printJson(context.out, {{"controllers", controllers}});
        return ExitOk;
    }
    // Plain output prints one line per controller: the address, a tab, then the reply text.
    // Finding no controllers prints nothing and still returns ExitOk.
    for (const DiscoveredController& controller : found)
        context.out << controller.address << '\t' << controller.text << std::endl;
    return ExitOk;
}

} // namespace quendal::cli

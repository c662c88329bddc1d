#include "info_cli_command.h"

#include "link/controller_link.h"
#include "link/firmware_information.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* InfoCliCommand::define(CLI::App& app) {
    return app.add_subcommand("info", "Print the firmware information of the controller");
}

int InfoCliCommand::run(CliContext& context) {
    bool refused = false;
    const auto report = FirmwareInformation::collect(context.link, &refused);
    if (!report)
        return ExitLinkFailed;
    context.out << forTerminal(*report) << std::endl;
    // A refused query leaves its line empty: the report is not the controller's.
    return refused ? ExitRefused : ExitOk;
}

} // namespace quendal::cli

#include "info_cli_command.h"

#include "link/controller_link.h"
#include "link/firmware_information.h"

namespace quendal::cli {

bool InfoCliCommand::checkArguments(const std::vector<std::string>& args, std::string& error) const {
    if (!args.empty()) {
        error = "takes no arguments";
        return false;
    }
    return true;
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

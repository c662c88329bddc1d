#include "autorun_cli_command.h"

#include "app/app_state.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "transfer/program_manager.h"

namespace quendal::cli {

bool AutorunCliCommand::checkArguments(const std::vector<std::string>& args, std::string& error) const {
    if (args.size() > 1) {
        error = "takes at most one program name";
        return false;
    }
    return true;
}

int AutorunCliCommand::run(CliContext& context) {
    if (context.options.args.empty()) {
        std::string current;
        if (!context.link.SendCommand("IBR", current, true))
            return ExitLinkFailed;
        if (context.link.lastStatus != ctl::ACK) {
            context.err << "the controller refused the autorun query (NAK)" << std::endl;
            return ExitRefused;
        }
        context.out << current << std::endl;
        return ExitOk;
    }
    AppState state;
    TransferContext transfer{context.link, context.op, state, {}};
    if (ProgramManager(transfer).setAutorun(context.options.args[0]))
        return ExitOk;
    return failureStatus(context.link);
}

} // namespace quendal::cli

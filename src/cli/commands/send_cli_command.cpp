#include "send_cli_command.h"

#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "link/reply_log_line.h"

namespace quendal::cli {

bool SendCliCommand::checkArguments(const std::vector<std::string>& args, std::string& error) const {
    if (args.empty()) {
        error = "give at least one command text";
        return false;
    }
    return true;
}

int SendCliCommand::run(CliContext& context) {
    int status = ExitOk;
    for (const std::string& text : context.options.args) {
        std::string reply;
        if (!context.link.SendCommand(text, reply, true))
            return ExitLinkFailed;
        context.out << forTerminal(replyLogLine(context.link.lastStatus, reply)) << std::flush;
        if (context.link.lastStatus != static_cast<unsigned char>(ctl::ACK))
            status = ExitRefused;
    }
    return status;
}

} // namespace quendal::cli

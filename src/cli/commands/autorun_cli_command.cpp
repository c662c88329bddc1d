/*
 * Defines the autorun subcommand: without NAME it sends IBR and prints the reply, and with NAME it
 * has ProgramManager set the program started after power-up.
 */
#include "autorun_cli_command.h"

#include "app/app_state.h"
#include "link/controller_link.h"
#include "transfer/program_manager.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* AutorunCliCommand::define(CLI::App& app) {
    CLI::App* autorun = app.add_subcommand(
        "autorun", "Print the program started after power-up, or set it to NAME");
    autorun->add_option("NAME", m_name, "Program to start after power-up")->type_name("");
    return autorun;
}

int AutorunCliCommand::run(CliContext& context) {
    if (m_name.empty()) {
        std::string current;
        if (!context.link.SendCommand("IBR", current, true))
            return ExitLinkFailed;
        context.out << current << std::endl;
        return ExitOk;
    }
    // A fresh AppState and empty hooks suffice here, so nothing received is written anywhere.
    AppState state;
    TransferContext transfer{context.link, context.op, state, {}};
    if (ProgramManager(transfer).setAutorun(m_name))
        return ExitOk;
    // A refused or failed set is mapped to an exit status from the link's last failure.
    return failureStatus(context.link);
}

} // namespace quendal::cli

#include "send_cli_command.h"

#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "link/reply_log_line.h"
#include "live/passwort.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* SendCliCommand::define(CLI::App& app) {
    CLI::App* send =
        app.add_subcommand("send", "Send each TEXT as one command and print the reply");
    send->add_option("TEXT", m_texts, "Command text, e.g. IVR (after -- it may begin with '-')")
        ->type_name("")
        ->required();
    // CLI11 hands "--" to the parent once TEXT has one value; an empty,
    // hidden positional keeps it here, so "send A -- -B" sends -B.
    send->add_option("MORE", m_more)->group("");
    return send;
}

int SendCliCommand::run(CliContext& context) {
    // A password on the command line is seen by every user (ps) and kept in
    // the shell's history: it is refused before anything is sent.
    for (const std::string& text : m_texts)
        if (Passwort::carriesSecret(text)) {
            context.err << "quendal-cli send: a password command (PA…, PS…) is not taken from "
                           "the command line; use \"quendal-cli password enter|change|delete\"\n";
            return ExitUsage;
        }
    int status = ExitOk;
    for (const std::string& text : m_texts) {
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

/*
 * Implements two subcommands on the shared link. search runs a ControllerSearch whose hook sets
 * the bus address prefix, then prints the address, port parameters and checksum state it ends on.
 * reset calls resetController and turns a NAK status into the refused exit code.
 */
#include "search_cli_command.h"

#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "link/controller_reset.h"
#include "link/controller_search.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* SearchCliCommand::define(CLI::App& app) {
    return app.add_subcommand(
        "search", "Find the controller's address and baud rate, starting from --params");
}

int SearchCliCommand::run(CliContext& context) {
    ControllerLink& link = context.link;
    ControllerSearch::Hooks hooks;
    hooks.selectAddress = [&link](int index) {
        // Index 0 to 15 picks one hex digit as the prefix, e.g. 10 gives "A"; a negative index
        // clears the prefix.
        link.addressPrefix = index < 0 ? std::string() : std::string(1, "0123456789ABCDEF"[index]);
    };
    // The found or not-found text is the command's result: it goes to stdout.
    context.op.redirectMessages(context.out);
    const ControllerSearch::Result result = ControllerSearch(link, context.op, hooks).run();
    if (!result.found)
        return link.portOpen ? ExitRefused : ExitLinkFailed; // closed: the port itself failed
    context.out << "address " << link.addressPrefix << ", \"" << link.portParams << "\""
                << (link.checksumOn ? ", checksum on" : "") << std::endl;
    return ExitOk;
}

CLI::App* ResetCliCommand::define(CLI::App& app) {
    return app.add_subcommand("reset", "Restart the controller");
}

int ResetCliCommand::run(CliContext& context) {
    if (!resetController(context.link))
        return ExitLinkFailed;
    // A NAK means the link worked but the controller refused the restart, so refusedStatus reports
    // it instead of a link failure.
    return context.link.lastStatus == static_cast<unsigned char>(ctl::NAK)
               ? refusedStatus(context.link, context.err)
               : ExitOk;
}

} // namespace quendal::cli

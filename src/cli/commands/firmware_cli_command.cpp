/*
 * Runs the "firmware" subcommands (indexer, system, bios) through FirmwareUpdate. run first checks
 * that the chosen subcommand fits the --type controller and that --yes was given, before any
 * transfer state exists. It then builds an AppState and TransferContext for the link and routes
 * progress and prompts through a CliFirmwareView on stderr. Finally it calls the one matching
 * load. On success a translated result line goes to stdout; on failure the exit status comes from
 * failureStatus for the link.
 */
#include "firmware_cli_command.h"

#include "app/app_state.h"
#include "app/firmware_string_ids.h"
#include "app/string_table.h"
#include "cli_firmware_view.h"
#include "link/controller_link.h"
#include "transfer/firmware_update.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* FirmwareCliCommand::define(CLI::App& app) {
    CLI::App* firmware = app.add_subcommand(
        "firmware", "Load new firmware into the controller: indexers, system, BIOS (needs --yes)");
    // Exactly one subcommand is required, so run's final else branch is the bios case.
    firmware->require_subcommand(1);
    m_indexer = firmware->add_subcommand(
        "indexer",
        "VKL: delete indexer 1, 2 or both, then (after the reset) load them from FILE.HEX");
    m_indexer->add_option("INDEXER", m_which, "1, 2 or both")
        ->type_name("")
        ->required()
        ->check(CLI::IsMember({"1", "2", "both"}));
    m_indexer->add_option("FILE.HEX", m_file, "Intel HEX file")
        ->type_name("")
        ->required()
        ->check(CLI::ExistingFile);
    m_system = firmware->add_subcommand(
        "system", "Delete the system and load it from FILE (.HEX for VKL, .BIN for QRA/WRA)");
    m_system->add_option("FILE", m_file, "System file")
        ->type_name("")
        ->required()
        ->check(CLI::ExistingFile);
    m_bios = firmware->add_subcommand(
        "bios", "QRA/WRA: load the BIOS from FILE.BIN through the bootstrap loaders "
                "(Loader/qra_urloader.bin, Loader/qra_bootstrap.bin in the data folder)");
    m_bios->add_option("FILE.BIN", m_file, "BIOS file")
        ->type_name("")
        ->required()
        ->check(CLI::ExistingFile);
    return firmware;
}

int FirmwareCliCommand::run(CliContext& context) {
    const ControllerType type = context.options.type;
    // The checks run in order. PRQ-alpha is refused outright, indexers need VKL and the BIOS needs
    // QRA/WRA. A system load passes for both VKL and QRA/WRA.
    if (type == ControllerType::PrqAlpha) {
        context.err << "PRQ-alpha controllers take no firmware update here: use --type vkl or qra"
                    << std::endl;
        return ExitUsage;
    }
    if (m_indexer->parsed() && type != ControllerType::Vkl) {
        context.err << "Indexers are loaded into VKL controllers: use --type vkl" << std::endl;
        return ExitUsage;
    }
    if (m_bios->parsed() && type != ControllerType::QraWra) {
        context.err << "The BIOS is loaded into QRA/WRA controllers: use --type qra" << std::endl;
        return ExitUsage;
    }
    // Without --yes nothing is sent and the status is ExitRefused rather than ExitUsage. For
    // indexers the message also mentions the reset.
    if (!context.options.yes) {
        context.err << "The firmware update erases firmware on the controller"
                    << (m_indexer->parsed() ? " and needs it reset during the load" : "")
                    << ": use --yes to agree. Nothing was sent." << std::endl;
        return ExitRefused;
    }
    AppState state;
    state.controllerType = type;
    TransferContext transfer{context.link, context.op, state, {}};
    // Whether progress is drawn follows context.op.drawsProgress().
    CliFirmwareView view(context.err, context.op.drawsProgress());
    FirmwareUpdate update(transfer, view);
    bool done = false;
    std::string result;
    if (m_indexer->parsed()) {
        // "1" maps to First and "2" to Second; anything else, which after the check can only be
        // "both", maps to Both.
        const auto which = m_which == "1"   ? FirmwareUpdate::Indexers::First
                           : m_which == "2" ? FirmwareUpdate::Indexers::Second
                                            : FirmwareUpdate::Indexers::Both;
        // The reset prompt is shown on stderr and taken as done (--yes).
        done = update.loadIndexers(m_file, which, true);
        // For "both" the pair wording is used. Otherwise the single indexer name is formatted with
        // "1" or "2".
        result =
            formatText(tr(sid::FirmwareIndexersLoaded),
                       {m_which == "both" ? tr(sid::FirmwareIndexerPair)
                                          : formatText(tr(sid::FirmwareIndexerName), {m_which})});
    } else if (m_system->parsed()) {
        done = update.loadSystem(m_file, true);
        result = tr(sid::FirmwareSystemLoaded);
    } else {
        done = update.loadBios(m_file);
        result = tr(sid::FirmwareBiosLoaded);
    }
    // A failed load prints no result line.
    if (!done)
        return failureStatus(context.link);
    context.out << result << std::endl;
    return ExitOk;
}

} // namespace quendal::cli

/*
 * Implements the card subcommand for the NornCard of PRQ-alpha controllers. define registers one
 * CLI11 sub-verb per operation, all writing into the shared Request, and records each verb's App
 * so run can tell afterwards which one was parsed. list reads the card directory and prints it as
 * text or JSON. Every other verb goes through CardTransfer with a CardCliOperator and hooks that
 * turn received objects and card backups into files under --out. A write failure collected by
 * those hooks overrides the transfer's own result.
 */
#include "card_cli_command.h"

#include "../cli_json.h"

#include "app/app_state.h"
#include "card_cli_operator.h"
#include "documents/atomic_file_writer.h"
#include "link/controller_link.h"
#include "transfer/card_backup_files.h"
#include "transfer/card_directory.h"
#include "transfer/program_directory.h"
#include "transfer/program_source.h"
#include "transfer/recovered_program_files.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <unistd.h>

namespace quendal::cli {

namespace {

// Accepts both "program" and "programs" because list and the other verbs spell the kind
// differently; an empty or unknown word gives nullopt, which callers turn into CardKind::All.
std::optional<CardKind> kindOf(const std::string& word) {
    if (word == "program" || word == "programs")
        return CardKind::Program;
    if (word == "parameters")
        return CardKind::Parameter;
    if (word == "registers")
        return CardKind::Register;
    return std::nullopt;
}

// Any kind other than Parameter and Register, CardKind::All included, prints as "program".
const char* wordOf(CardKind kind) {
    switch (kind) {
    case CardKind::Parameter:
        return "parameters";
    case CardKind::Register:
        return "registers";
    default:
        return "program";
    }
}

// A received card object as a file in `folder`: NAME.apr, NAME.apa or NAME.are.
bool writeReceived(const std::filesystem::path& folder, CardKind kind, const AppState& state,
                   std::string& error) {
    // Programs go through the same writer as recovered programs; parameters and registers reuse
    // that file name with a different extension.
    if (kind == CardKind::Program)
        return RecoveredProgramFiles::write(folder, {{state.transferName, state.receivedLines}},
                                            error);
    std::string file = RecoveredProgramFiles::fileNameOf(state.transferName);
    // The last four characters, the extension, are replaced: a name ending ".apr" ends ".apa" for
    // parameters and ".are" for registers.
    file.replace(file.size() - 4, 4, kind == CardKind::Parameter ? ".apa" : ".are");
    std::string content;
    if (kind == CardKind::Parameter)
        content = CardBackupFiles::parameterText(state.receivedLines, state.parameterCount);
    else
        for (const std::string& value : state.receivedLines)
            content.append(value).append("\r\n");
    AtomicFileWriter writer;
    if (writer.write(folder / file, content))
        return true;
    error = (folder / file).string() + ": " + writer.error();
    return false;
}

// One lambda serves all three received hooks and writes into `out`; state and writeError are
// captured by reference, so both must outlive the transfer that calls the hooks.
TransferHooks cardHooks(AppState& state, CardKind kind, const std::string& out,
                        std::string& writeError) {
    TransferHooks hooks;
    auto received = [&state, kind, out, &writeError] {
        // Once one write has failed, later objects are not written, and only the first error is
        // kept.
        if (writeError.empty())
            writeReceived(out, kind, state, writeError);
        // All three flags are cleared whichever kind arrived, since the same lambda handles every
        // kind.
        state.programReceived = state.parametersReceived = state.registersReceived = false;
    };
    hooks.openReceivedProgram = received;
    hooks.openReceivedParameters = received;
    hooks.openReceivedRegisters = received;
    hooks.saveCardBackup = [out](const CardBackup& backup,
                                 std::string& error) -> std::optional<std::filesystem::path> {
        // Seconds since the epoch plus the process id, e.g. quendal-card-backup-1000-42, keep two
        // runs in the same second apart.
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        const auto folder =
            std::filesystem::path(out) /
            ("quendal-card-backup-" + std::to_string(stamp) + "-" + std::to_string(::getpid()));
        std::error_code ec;
        // With an error_code, create_directories reports failure in ec instead of throwing.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = folder.string() + ": " + ec.message();
            return std::nullopt;
        }
        if (!CardBackupFiles::write(folder, backup, error))
            return std::nullopt;
        return folder;
    };
    return hooks;
}

} // namespace

CLI::App* CardCliCommand::define(CLI::App& app) {
    CLI::App* card = app.add_subcommand(
        "card", "The NornCard of a PRQ-alpha controller: list, send, receive, delete, format");
    // Exactly one sub-verb must follow card.
    card->require_subcommand(1);
    const auto kinds = CLI::IsMember({"program", "parameters", "registers"});
    // Each verb's App is stored with its name so run can find the one CLI11 parsed.
    const auto verb = [&](const char* name, const char* description) {
        CLI::App* sub = card->add_subcommand(name, description);
        m_verbs.emplace_back(name, sub);
        return sub;
    };

    CLI::App* list = verb("list", "List the card's programs, parameter sets and register sets");
    // Only list accepts the plural "programs" and lets KIND be left out, which kindOf turns into
    // CardKind::All.
    list->add_option("KIND", m_request.kindWord, "Only this kind")
        ->type_name("")
        ->check(CLI::IsMember({"programs", "parameters", "registers"}));
    addJsonFlag(*list, m_json);

    CLI::App* send = verb("send", "Save a program, parameter or register file on the card; "
                                  "the controller's own are put back");
    send->add_option("KIND", m_request.kindWord, "program, parameters or registers")
        ->type_name("")
        ->required()
        ->check(kinds);
    // expected(1) limits FILE to one value, although positional is a vector shared with the NAME
    // lists of receive and delete.
    send->add_option("FILE", m_request.positional, "File (.apr, .apa, .are)")
        ->type_name("")
        ->required()
        ->expected(1);
    send->add_option("--name", m_request.name, "Name on the card (default: from the file name)")
        ->type_name("NAME");
    send->add_flag("--overwrite", m_request.overwrite, "Replace a card object of that name");
    // capture_default_str shows the default "." in the help text.
    send->add_option("--out", m_request.out,
                     "Folder for what cannot be put back onto the controller")
        ->type_name("DIR")
        ->capture_default_str();

    CLI::App* receive = verb("receive", "Load card objects into files NAME.apr, .apa or .are; "
                                        "the controller's own are put back");
    receive->add_option("KIND", m_request.kindWord, "program, parameters or registers")
        ->type_name("")
        ->required()
        ->check(kinds);
    receive->add_option("NAME", m_request.positional, "Name on the card")
        ->type_name("")
        ->required();
    receive->add_option("--out", m_request.out, "Folder for the files")
        ->type_name("DIR")
        ->capture_default_str();

    CLI::App* remove = verb("delete", "Delete card objects (needs --yes)");
    remove->add_option("KIND", m_request.kindWord, "program, parameters or registers")
        ->type_name("")
        ->required()
        ->check(kinds);
    remove->add_option("NAME", m_request.positional, "Name on the card")->type_name("")->required();

    verb("format", "Format the card (needs --yes); takes up to 4 minutes");
    return card;
}

int CardCliCommand::run(CliContext& context) {
    // CLI11 marks only the given sub-verb as parsed; with require_subcommand(1) exactly one name
    // is taken.
    for (const auto& [name, sub] : m_verbs)
        if (sub->parsed())
            m_request.verb = name;
    // Checked before the link is used, so a wrong --type sends nothing.
    if (context.options.type != ControllerType::PrqAlpha) {
        context.err << "The NornCard belongs to PRQ-alpha controllers: use --type prq" << std::endl;
        return ExitUsage;
    }
    // positional[0] exists here because FILE is required for send.
    if (m_request.verb == "send" && !inputReadable(m_request.positional[0], context.err))
        return ExitUsage;
    return m_request.verb == "list" ? list(context) : operate(context);
}

// Lists one kind or, without KIND, all kinds; each entry prints as kind, name and the rest of the
// controller's line, separated by tabs.
int CardCliCommand::list(CliContext& context) {
    const Request& request = m_request;
    AppState state;
    TransferContext transfer{context.link, context.op, state, {}};
    const auto objects =
        CardDirectory(transfer).read(kindOf(request.kindWord).value_or(CardKind::All));
    if (!objects)
        return failureStatus(context.link);
    // {"objects": [{"kind": "program", "name": "CP1", "entry": "CP1   2"}, ...]};
    // "entry" is the directory line as the controller gives it.
    nlohmann::ordered_json listed = nlohmann::ordered_json::array();
    for (const CardDirectoryEntry& object : *objects) {
        if (m_json) {
            listed.push_back(
                {{"kind", wordOf(object.kind)}, {"name", object.name}, {"entry", object.entry}});
            continue;
        }
        // The first six characters of the raw entry are dropped: "CP1   2" leaves "2", and entries
        // of six characters or fewer print an empty third column.
        context.out << wordOf(object.kind) << '\t' << object.name << '\t'
                    << trimBlanks(object.entry.size() > 6 ? object.entry.substr(6) : std::string())
                    << '\n';
    }
    // A NAK ends a listing: with nothing listed it may be a refusal of all.
    if (objects->empty() && ProgramDirectory(transfer).controllerRefuses()) {
        context.err << "the controller refused the listing (NAK)" << std::endl;
        return ExitRefused;
    }
    if (context.link.lastFailure() != LinkFailure::None)
        return ExitLinkFailed; // the line failed under the refusal probe
    // JSON is printed only after the refusal and link checks, so a failed listing prints no JSON
    // document.
    if (m_json)
        printJson(context.out, {{"objects", listed}});
    return ExitOk;
}

// Runs format, delete, receive or send through CardTransfer; send is the final branch because run
// sends every verb other than list here.
int CardCliCommand::operate(CliContext& context) {
    const Request& request = m_request;
    AppState state;
    // The state starts empty, so type and parameter count are set here; writeReceived formats
    // parameter files with that count.
    state.controllerType = ControllerType::PrqAlpha;
    state.parameterCount = parameterCountOf(ControllerType::PrqAlpha);
    std::string writeError;
    const CardKind kind = kindOf(request.kindWord).value_or(CardKind::All);
    // A card-specific operator built from the context's streams, --yes and progress setting, so
    // the rescue offer is always accepted.
    CardCliOperator op(context.out, context.err, context.options.yes, context.op.drawsProgress());
    TransferContext transfer{context.link, op, state,
                             cardHooks(state, kind, request.out, writeError)};
    CardTransfer card(transfer);
    bool done = false;
    if (request.verb == "format") {
        done = card.formatCard();
    } else if (request.verb == "delete") {
        done = card.deleteOnCard(kind, request.positional);
    } else if (request.verb == "receive") {
        done = card.receiveFromCard(kind, request.positional);
    } else {
        const std::filesystem::path file = request.positional[0];
        op.setOpenFile(file);
        // Without --name, the name on the card is proposed from the file name.
        op.setProgramName(request.name.empty() ? proposedProgramName(file.filename().string())
                                               : request.name);
        // --overwrite becomes the Yes answer to the replace question, and the decline hint names
        // that flag.
        op.setAnswerYes(request.overwrite);
        op.setDeclineHint("use --overwrite to replace it");
        // Any kind other than Program and Parameter, here only registers because KIND is checked,
        // sends registers.
        done = kind == CardKind::Program     ? card.SendProgramToCard()
               : kind == CardKind::Parameter ? card.SendParametersToCard()
                                             : card.SendRegistersToCard();
    }
    // A file that could not be written turns even a completed transfer into ExitRefused.
    if (!writeError.empty()) {
        context.err << writeError << std::endl;
        return ExitRefused;
    }
    return done ? ExitOk : failureStatus(context.link);
}

} // namespace quendal::cli

#include "card_cli_command.h"

#include "app/app_state.h"
#include "card_cli_operator.h"
#include "documents/atomic_file_writer.h"
#include "link/controller_link.h"
#include "transfer/card_backup_files.h"
#include "transfer/program_directory.h"
#include "transfer/program_source.h"
#include "transfer/recovered_program_files.h"

#include <chrono>
#include <unistd.h>

namespace quendal::cli {

namespace {

std::optional<CardKind> kindOf(const std::string& word) {
    if (word == "program" || word == "programs")
        return CardKind::Program;
    if (word == "parameters")
        return CardKind::Parameter;
    if (word == "registers")
        return CardKind::Register;
    return std::nullopt;
}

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

ListingMode listingOf(CardKind kind) {
    switch (kind) {
    case CardKind::Parameter:
        return ListingMode::CardParameters;
    case CardKind::Register:
        return ListingMode::CardRegisters;
    default:
        return ListingMode::CardPrograms;
    }
}

// A received card object as a file in `folder`: NAME.apr, NAME.apa or NAME.are.
bool writeReceived(const std::filesystem::path& folder, CardKind kind, const AppState& state,
                   std::string& error) {
    if (kind == CardKind::Program)
        return RecoveredProgramFiles::write(folder, {{state.transferName, state.receivedLines}},
                                            error);
    std::string file = RecoveredProgramFiles::fileNameOf(state.transferName);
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

TransferHooks cardHooks(AppState& state, CardKind kind, const std::string& out,
                        std::string& writeError) {
    TransferHooks hooks;
    auto received = [&state, kind, out, &writeError] {
        if (writeError.empty())
            writeReceived(out, kind, state, writeError);
        state.programReceived = state.parametersReceived = state.registersReceived = false;
    };
    hooks.openReceivedProgram = received;
    hooks.openReceivedParameters = received;
    hooks.openReceivedRegisters = received;
    hooks.saveCardBackup = [out](const CardBackup& backup,
                                 std::string& error) -> std::optional<std::filesystem::path> {
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        const auto folder =
            std::filesystem::path(out) /
            ("quendal-card-backup-" + std::to_string(stamp) + "-" + std::to_string(::getpid()));
        std::error_code ec;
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

std::optional<CardCliCommand::Request> CardCliCommand::parse(const std::vector<std::string>& args,
                                                             std::string& error) {
    Request request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--name" || a == "--out") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            (a == "--name" ? request.name : request.out) = args[++i];
        } else if (a == "--overwrite") {
            request.overwrite = true;
        } else if (a.starts_with("--")) {
            error = "unknown option " + a;
            return std::nullopt;
        } else if (request.verb.empty()) {
            request.verb = a;
        } else if (!request.kind && request.verb != "format") {
            request.kind = kindOf(a);
            if (!request.kind) {
                error = "\"" + a + "\" is not program, parameters or registers";
                return std::nullopt;
            }
        } else {
            request.positional.push_back(a);
        }
    }
    const std::size_t n = request.positional.size();
    const std::string& verb = request.verb;
    if (verb == "list" && n == 0)
        return request;
    if (verb == "format" && n == 0)
        return request;
    if (!request.kind && verb != "list" && verb != "format")
        error = verb.empty() ? "give list, send, receive, delete or format"
                             : "card " + verb + " needs program, parameters or registers";
    else if (verb == "send" && n != 1)
        error = "card send takes one file";
    else if ((verb == "receive" || verb == "delete") && n == 0)
        error = "card " + verb + " takes one or more names";
    else if (verb != "send" && verb != "receive" && verb != "delete")
        error = verb == "list" || verb == "format" ? "card " + verb + " takes no names"
                                                   : "unknown card command \"" + verb + "\"";
    if (!error.empty())
        return std::nullopt;
    return request;
}

bool CardCliCommand::checkArguments(const std::vector<std::string>& args,
                                    std::string& error) const {
    return parse(args, error).has_value();
}

int CardCliCommand::run(CliContext& context) {
    std::string error;
    const auto request = parse(context.options.args, error);
    if (context.options.type != ControllerType::PrqAlpha) {
        context.err << "The NornCard belongs to PRQ-alpha controllers: use --type prq" << std::endl;
        return ExitUsage;
    }
    if (request->verb == "list")
        return list(context, *request);
    return operate(context, *request);
}

int CardCliCommand::list(CliContext& context, const Request& request) {
    AppState state;
    TransferContext transfer{context.link, context.op, state, {}};
    ProgramDirectory directory(transfer);
    const std::vector<CardKind> kinds =
        request.kind
            ? std::vector<CardKind>{*request.kind}
            : std::vector<CardKind>{CardKind::Program, CardKind::Parameter, CardKind::Register};
    for (const CardKind kind : kinds) {
        const auto entries = directory.list(listingOf(kind));
        if (!entries)
            return failureStatus(context.link);
        for (const std::string& entry : *entries)
            context.out << wordOf(kind) << '\t' << directory.nameOf(entry) << '\t'
                        << trimBlanks(entry.size() > 6 ? entry.substr(6) : std::string()) << '\n';
    }
    return ExitOk;
}

int CardCliCommand::operate(CliContext& context, const Request& request) {
    AppState state;
    state.controllerType = ControllerType::PrqAlpha;
    state.parameterCount = parameterCountOf(ControllerType::PrqAlpha);
    std::string writeError;
    const CardKind kind = request.kind.value_or(CardKind::All);
    CardCliOperator op(context.err, context.options.yes, isatty(STDERR_FILENO) == 1);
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
        op.setProgramName(request.name.empty() ? proposedProgramName(file.filename().string())
                                               : request.name);
        op.setAnswerYes(request.overwrite);
        op.setDeclineHint("use --overwrite to replace it");
        done = kind == CardKind::Program     ? card.SendProgramToCard()
               : kind == CardKind::Parameter ? card.SendParametersToCard()
                                             : card.SendRegistersToCard();
    }
    if (!writeError.empty()) {
        context.err << writeError << std::endl;
        return ExitRefused;
    }
    return done ? ExitOk : failureStatus(context.link);
}

} // namespace quendal::cli

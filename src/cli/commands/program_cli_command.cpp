#include "program_cli_command.h"

#include "app/app_state.h"
#include "link/controller_link.h"
#include "transfer/program_directory.h"
#include "transfer/program_manager.h"
#include "transfer/program_transfer.h"
#include "transfer/recovered_program_files.h"
#include "transfer/vkl_data_text.h"

#include <chrono>

namespace quendal::cli {

namespace {

// Splits "--flag value" options off the positional arguments.
struct ProgramArgs {
    std::vector<std::string> positional;
    std::string name;
    std::string out = ".";
    bool overwrite = false;
};

bool parseProgramArgs(const std::vector<std::string>& args, ProgramArgs& parsed, std::string& error) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--name" || a == "--out") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            (a == "--name" ? parsed.name : parsed.out) = args[++i];
        } else if (a == "--overwrite") {
            parsed.overwrite = true;
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            parsed.positional.push_back(a);
        }
    }
    return true;
}

// Folder for programs that could not be put back on the controller.
std::filesystem::path rescueFolder(const std::string& base) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return std::filesystem::path(base) / ("quendal-rescued-" + std::to_string(stamp));
}

TransferHooks cliHooks(AppState& state, const std::string& outDir, std::vector<std::string>& written,
                       std::string& writeError) {
    TransferHooks hooks;
    hooks.openReceivedProgram = [&state, outDir, &written, &writeError] {
        // Program names come from the controller: the file name is made safe.
        if (RecoveredProgramFiles::write(outDir, {{state.transferName, state.receivedLines}},
                                         writeError))
            written.push_back((std::filesystem::path(outDir) /
                               RecoveredProgramFiles::fileNameOf(state.transferName))
                                  .string());
        state.programReceived = false;
    };
    hooks.saveRecoveredPrograms = [outDir](const std::vector<RecoveredProgram>& programs,
                                           std::string& error) -> std::optional<std::filesystem::path> {
        const auto folder = rescueFolder(outDir);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = folder.string() + ": " + ec.message();
            return std::nullopt;
        }
        if (!RecoveredProgramFiles::write(folder, programs, error))
            return std::nullopt;
        return folder;
    };
    return hooks;
}

} // namespace

bool ProgramCliCommand::checkArguments(const std::vector<std::string>& args, std::string& error) const {
    if (args.empty()) {
        error = "give send, receive, list or delete";
        return false;
    }
    ProgramArgs parsed;
    if (!parseProgramArgs(args, parsed, error))
        return false;
    const std::string& sub = args[0];
    const std::size_t n = parsed.positional.size();
    if (sub == "send" && n != 1)
        error = "send takes one program file";
    else if ((sub == "receive" || sub == "delete") && n == 0)
        error = sub + " takes one or more program names";
    else if (sub == "list" && n != 0)
        error = "list takes no arguments";
    else if (sub != "send" && sub != "receive" && sub != "delete" && sub != "list")
        error = "unknown program command \"" + sub + "\"";
    return error.empty();
}

int ProgramCliCommand::run(CliContext& context) {
    const std::string& sub = context.options.args[0];
    if (sub == "send")
        return send(context);
    if (sub == "receive")
        return receive(context);
    if (sub == "list")
        return list(context);
    return remove(context);
}

int ProgramCliCommand::send(CliContext& context) {
    ProgramArgs args;
    std::string error;
    parseProgramArgs(context.options.args, args, error);
    const auto source = ProgramSource::readFile(args.positional[0]);
    if (!source) {
        context.err << "cannot read " << args.positional[0] << std::endl;
        return ExitUsage;
    }
    AppState state;
    TransferContext transfer{context.link, context.op, state, {}};
    ProgramTransfer programs(transfer);
    const std::string name = fitProgramName(
        args.name.empty() ? proposedProgramName(source->proposedName) : args.name,
        context.options.type);
    context.op.setAnswerYes(args.overwrite);
    context.op.setDeclineHint("use --overwrite to replace it");
    if (!programs.sendProgram({name, source->lines, false}))
        return failureStatus(context.link);
    return ExitOk;
}

int ProgramCliCommand::receive(CliContext& context) {
    ProgramArgs args;
    std::string error;
    parseProgramArgs(context.options.args, args, error);
    AppState state;
    std::vector<std::string> written;
    std::string writeError;
    TransferContext transfer{context.link, context.op, state,
                             cliHooks(state, args.out, written, writeError)};
    const bool received = ProgramTransfer(transfer).receiveNamed(args.positional);
    for (const std::string& path : written)
        context.out << path << "\n";
    if (!writeError.empty()) {
        context.err << "cannot write " << writeError << std::endl;
        return ExitLinkFailed;
    }
    return received ? ExitOk : failureStatus(context.link);
}

int ProgramCliCommand::list(CliContext& context) {
    AppState state;
    TransferContext transfer{context.link, context.op, state, {}};
    const auto entries = ProgramDirectory(transfer).list(ListingMode::Controller);
    if (!entries)
        return ExitLinkFailed;
    for (const std::string& entry : *entries)
        context.out << entry << "\n";
    return ExitOk;
}

int ProgramCliCommand::remove(CliContext& context) {
    ProgramArgs args;
    std::string error;
    parseProgramArgs(context.options.args, args, error);
    AppState state;
    std::vector<std::string> written;
    std::string writeError;
    TransferContext transfer{context.link, context.op, state,
                             cliHooks(state, args.out, written, writeError)};
    if (!ProgramManager(transfer).deleteNamed(args.positional))
        return failureStatus(context.link);
    return ExitOk;
}

} // namespace quendal::cli

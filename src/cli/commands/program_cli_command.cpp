#include "program_cli_command.h"

#include "app/app_state.h"
#include "link/controller_link.h"
#include "transfer/program_directory.h"
#include "transfer/program_manager.h"
#include "transfer/program_transfer.h"
#include "transfer/recovered_program_files.h"
#include "transfer/vkl_data_text.h"

#include <CLI/CLI.hpp>

#include <chrono>

namespace quendal::cli {

namespace {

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

CLI::App* ProgramCliCommand::define(CLI::App& app) {
    CLI::App* program =
        app.add_subcommand("program", "Programs on the controller: send, receive, list, delete");
    program->require_subcommand(1);

    m_send = program->add_subcommand(
        "send", "Send a program file; a stored program of that name is kept unless --overwrite");
    m_send->add_option("FILE", m_args.positional, "Program file (.apr)")
        ->type_name("")
        ->required()
        ->expected(1);
    m_send
        ->add_option("--name", m_args.name, "Name on the controller (default: from the file name)")
        ->type_name("NAME");
    m_send->add_flag("--overwrite", m_args.overwrite, "Replace a stored program of that name");

    m_receive = program->add_subcommand("receive", "Receive programs into NAME.apr files");
    m_receive->add_option("NAME", m_args.positional, "Program on the controller")
        ->type_name("")
        ->required();
    m_receive->add_option("--out", m_args.out, "Folder for the files")
        ->type_name("DIR")
        ->capture_default_str();

    m_list = program->add_subcommand("list", "List the programs on the controller");

    CLI::App* remove = program->add_subcommand(
        "delete", "Delete programs (needs --yes); programs the controller does not take back "
                  "are saved in a folder under --out");
    remove->add_option("NAME", m_args.positional, "Program on the controller")
        ->type_name("")
        ->required();
    remove->add_option("--out", m_args.out, "Folder for rescued programs")
        ->type_name("DIR")
        ->capture_default_str();
    return program;
}

int ProgramCliCommand::run(CliContext& context) {
    if (m_send->parsed())
        return send(context);
    if (m_receive->parsed())
        return receive(context);
    if (m_list->parsed())
        return list(context);
    return remove(context);
}

int ProgramCliCommand::send(CliContext& context) {
    const ProgramArgs& args = m_args;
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
    const ProgramArgs& args = m_args;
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
    const ProgramArgs& args = m_args;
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

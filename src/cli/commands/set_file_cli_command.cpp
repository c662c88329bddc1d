#include "set_file_cli_command.h"

#include "app/app_state.h"
#include "app/string_table.h"
#include "documents/atomic_file_writer.h"
#include "documents/parameter_doc.h"
#include "documents/parameter_view.h"
#include "documents/register_doc.h"
#include "documents/register_view.h"
#include "grid/cell_table.h"
#include "link/controller_link.h"
#include "transfer/parameter_transfer.h"
#include "transfer/register_transfer.h"
#include "transfer/transfer_context.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

// The transfers take the parameters per axis from the application state, so
// it has to follow the family given on the command line.
static AppState stateFor(ControllerType type) {
    AppState state;
    state.controllerType = type;
    state.parameterCount = parameterCountOf(type);
    return state;
}

// Checked before anything is received: the folder the output file goes to
// can take a new file. Standard output, a device or a pipe need no folder.
static bool outputFolderUsable(const std::filesystem::path& out, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(out, ec);
    if (AtomicFileWriter::isStandardOutput(out) ||
        (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status)))
        return true;
    if (std::filesystem::is_directory(status)) {
        error = "is a folder; give a file name";
        return false;
    }
    return AtomicFileWriter::canCreateIn(out.has_parent_path() ? out.parent_path() : ".", error);
}

CLI::App* SetFileCliCommand::define(CLI::App& app) {
    const bool parameters = m_kind == Kind::Parameters;
    const std::string file = parameters ? "FILE.apa" : "FILE.are";
    CLI::App* set = app.add_subcommand(parameters ? "parameters" : "registers",
                                       parameters ? "The parameter set: send, receive"
                                                  : "The registers: send, receive, clear");
    set->require_subcommand(1);
    m_send = set->add_subcommand("send", parameters ? "Send a parameter file to the controller"
                                                    : "Send a register file to the controller");
    m_send->add_option(file, m_file, parameters ? "Parameter file" : "Register file")
        ->type_name("")
        ->required();
    m_receive = set->add_subcommand("receive", parameters ? "Receive the parameters into a file"
                                                          : "Receive the registers into a file");
    m_receive->add_option("--out", m_out, "File to write")->type_name(file)->required();
    if (!parameters)
        set->add_subcommand("clear", "Delete every register (needs --yes)");
    return set;
}

int SetFileCliCommand::run(CliContext& context) {
    if (m_send->parsed())
        return send(context, m_file);
    if (m_receive->parsed())
        return receive(context, m_out);
    AppState state = stateFor(context.options.type);
    TransferContext transfer{context.link, context.op, state, {}};
    return RegisterTransfer(transfer).DeleteAllRegisters() ? ExitOk : failureStatus(context.link);
}

int SetFileCliCommand::send(CliContext& context, const std::string& file) {
    // As for a program file: an input file that cannot be read is a usage error.
    if (!inputReadable(file, context.err))
        return ExitUsage;
    AppState state = stateFor(context.options.type);
    TransferContext transfer{context.link, context.op, state, {}};
    context.op.setOpenFile(file);
    const bool sent = m_kind == Kind::Parameters ? ParameterTransfer(transfer).TransmitParameters()
                                                 : RegisterTransfer(transfer).TransmitRegisters();
    return sent ? ExitOk : failureStatus(context.link);
}

// Receives the set into a document as the editor would show it, then saves it
// (with the parameter descriptions of the controller family and language).
int SetFileCliCommand::receive(CliContext& context, const std::string& out) {
    std::string folderError;
    if (!outputFolderUsable(out, folderError)) {
        context.err << "cannot write " << out << ": " << folderError << std::endl;
        return ExitRefused;
    }
    AppState state = stateFor(context.options.type);
    TransferContext transfer{context.link, context.op, state, {}};
    CellTable grid(1, 3);
    const Language language = context.options.english ? Language::English : Language::German;
    bool opened = false;
    bool received = false;
    std::string saveError;
    if (m_kind == Kind::Parameters) {
        CParameterDoc doc;
        CParameterView view(doc, grid);
        transfer.hooks.openReceivedParameters = [&] {
            opened = view.open(state, context.options.type, language, context.op);
        };
        received = ParameterTransfer(transfer).ReceiveParameters();
        if (received && opened && !doc.saveFile(out))
            saveError = doc.lastError();
    } else {
        CRegisterDoc doc;
        CRegisterView view(doc, grid);
        transfer.hooks.openReceivedRegisters = [&] {
            view.open(state);
            opened = true;
        };
        received = RegisterTransfer(transfer).ReceiveRegisters();
        if (received && opened && !doc.saveFile(out))
            saveError = doc.lastError();
    }
    if (!received || !opened)
        return failureStatus(context.link);
    // A local write error is no link failure.
    if (!saveError.empty()) {
        context.err << saveError << std::endl;
        return ExitRefused;
    }
    if (!AtomicFileWriter::isStandardOutput(out))
        context.out << out << std::endl;
    return ExitOk;
}

} // namespace quendal::cli

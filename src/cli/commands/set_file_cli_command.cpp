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

bool SetFileCliCommand::checkArguments(const std::vector<std::string>& args, std::string& error) const {
    const std::string sub = args.empty() ? std::string() : args[0];
    if (sub == "send" && args.size() == 2)
        return true;
    if (sub == "receive" && args.size() == 3 && args[1] == "--out")
        return true;
    if (sub == "clear" && m_kind == Kind::Registers && args.size() == 1)
        return true;
    const char* ext = m_kind == Kind::Parameters ? ".apa" : ".are";
    error = std::string("use send FILE") + ext + " or receive --out FILE" + ext +
            (m_kind == Kind::Registers ? " or clear --yes" : "");
    return false;
}

int SetFileCliCommand::run(CliContext& context) {
    const auto& args = context.options.args;
    if (args[0] == "send")
        return send(context, args[1]);
    if (args[0] == "receive")
        return receive(context, args[2]);
    AppState state = stateFor(context.options.type);
    TransferContext transfer{context.link, context.op, state, {}};
    return RegisterTransfer(transfer).DeleteAllRegisters() ? ExitOk : failureStatus(context.link);
}

int SetFileCliCommand::send(CliContext& context, const std::string& file) {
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

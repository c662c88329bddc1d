/*
 * Registers the Transmission commands and builds the TransferContext they run with. Each
 * invocation takes a fresh context: the application's link, operator and state, plus hooks bound
 * to this object. The hooks read the active program, parameter or register editor, open received
 * data in new document windows and save recovered programs to a folder the operator picks. Every
 * command is disabled while a transfer is running. The editor readers first end any pending cell
 * edit, so a value still being typed is part of what gets sent.
 */
#include "transfer/transfer_commands.h"

#include "app/command_ids.h"
#include "app/document_windows.h"
#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/quendal_comm_app.h"
#include "app/string_ids.h"
#include "app/ui_text.h"
#include "documents/parameter_editor_widget.h"
#include "documents/parameter_view.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "documents/register_editor_widget.h"
#include "documents/register_view.h"
#include "grid/grid_view.h"
#include "transfer/parameter_transfer.h"
#include "transfer/program_manager.h"
#include "transfer/program_transfer.h"
#include "transfer/recovered_program_files.h"
#include "transfer/register_transfer.h"

using namespace quendal;
using quendal::gui::ParameterEditorWidget;
using quendal::gui::ProgramEditorWidget;
using quendal::gui::RegisterEditorWidget;

namespace {

// The active editor of type Editor with its pending cell edit taken over, or null.
template <class Editor> Editor* activeEditor(const DocumentWindows& documents) {
    // qobject_cast yields null when there is no active document or it is another editor type, so
    // callers get nullopt rather than the wrong data.
    auto* editor = qobject_cast<Editor*>(documents.activeDocument());
    // Ending the edit commits the cell being typed into, so it reaches the transfer.
    if (editor)
        editor->grid()->endEdit();
    return editor;
}

} // namespace

TransferCommands::TransferCommands(CQuendalCommApp& app, CMainFrame& frame,
                                   DocumentWindows& documents)
    : QObject(&frame), m_app(app), m_frame(frame), m_documents(documents) {
    // Commands exist as soon as the object does, because the constructor registers them.
    registerCommands();
}

// The hooks capture `this`, so any context they are in must not outlive this object.
TransferContext TransferCommands::context() {
    TransferHooks hooks;
    hooks.activeEditorProgram = [this] { return activeEditorProgram(); };
    hooks.openReceivedProgram = [this] { m_documents.openReceivedProgram(); };
    hooks.saveRecoveredPrograms = [this](const std::vector<RecoveredProgram>& programs,
                                         std::string& error) {
        return saveRecoveredPrograms(programs, error);
    };
    hooks.activeParameterEditor = [this] { return activeParameters(); };
    hooks.activeRegisterEditor = [this] { return activeRegisters(); };
    hooks.openReceivedParameters = [this] { m_documents.createNew(cmd::NewParameter); };
    hooks.openReceivedRegisters = [this] { m_documents.createNew(cmd::NewRegister); };
    // The hooks are moved into the context.
    return TransferContext{m_app.link(), m_app.op(), m_app.state(), std::move(hooks)};
}

void TransferCommands::registerCommands() {
    // A transfer pumps window messages while it waits; a second one started
    // from the menu meanwhile would interleave its commands with the first.
    auto idle = [this] { return !m_app.state().transferRunning; };
    auto add = [this, idle](int id, auto procedure) {
        m_frame.registerCommand(
            id,
            [this, procedure] {
                // A context is built per run, so it reflects the link, operator and state at the
                // moment the command is chosen.
                TransferContext ctx = context();
                procedure(ctx);
            },
            idle);
    };
    add(cmd::SendProgram, [](TransferContext& c) { ProgramTransfer(c).TransmitProgram(); });
    add(cmd::ReceiveProgram, [](TransferContext& c) { ProgramTransfer(c).ReceivePrograms(); });
    add(cmd::DeleteProgram, [](TransferContext& c) { ProgramManager(c).DeletePrograms(); });
    add(cmd::AutorunProgram, [](TransferContext& c) { ProgramManager(c).SelectAutorunProgram(); });
    add(cmd::SendParameter, [](TransferContext& c) { ParameterTransfer(c).TransmitParameters(); });
    add(cmd::ReceiveParameter,
        [](TransferContext& c) { ParameterTransfer(c).ReceiveParameters(); });
    add(cmd::SendRegister, [](TransferContext& c) { RegisterTransfer(c).TransmitRegisters(); });
    add(cmd::ReceiveRegister, [](TransferContext& c) { RegisterTransfer(c).ReceiveRegisters(); });
    add(cmd::DeleteRegister, [](TransferContext& c) { RegisterTransfer(c).DeleteAllRegisters(); });
}

std::optional<ProgramSource> TransferCommands::activeEditorProgram() const {
    ProgramEditorWidget* editor = activeEditor<ProgramEditorWidget>(m_documents);
    if (!editor)
        return std::nullopt;
    ProgramSource source;
    const CellTable& grid = editor->table();
    // Reads rows 1 to lastRow() inclusive and never row 0. For example, lastRow() 3 gives three
    // lines, taken from rows 1, 2 and 3 of the program column.
    for (int row = 1; row <= editor->logic().lastRow(); ++row)
        source.lines.emplace_back(grid.text(row, CQuendalCommView::ProgramColumn));
    // The document title is offered as the name, and fromEditor marks the source as coming from a
    // window rather than a file.
    source.proposedName = editor->document().title();
    source.fromEditor = true;
    return source;
}

std::optional<std::pair<std::vector<std::string>, int>> TransferCommands::activeParameters() const {
    ParameterEditorWidget* editor = activeEditor<ParameterEditorWidget>(m_documents);
    if (!editor)
        return std::nullopt;
    // Pairs the parameter values with the count per axis.
    return std::make_pair(editor->logic().values(), editor->logic().parametersPerAxis());
}

std::optional<std::vector<std::string>> TransferCommands::activeRegisters() const {
    RegisterEditorWidget* editor = activeEditor<RegisterEditorWidget>(m_documents);
    if (!editor)
        return std::nullopt;
    return editor->logic().values();
}

std::optional<std::filesystem::path>
TransferCommands::saveRecoveredPrograms(const std::vector<RecoveredProgram>& programs,
                                        std::string& error) {
    // Cancelling the dialog returns nullopt and leaves `error` untouched; a failed write also
    // returns nullopt.
    const QString folder =
        FileDialogs::existingFolder(&m_frame, uiText(sid::RecoveredProgramsFolder));
    if (folder.isEmpty())
        return std::nullopt;
    const std::filesystem::path path = folder.toStdString();
    if (!RecoveredProgramFiles::write(path, programs, error))
        return std::nullopt;
    return path;
}

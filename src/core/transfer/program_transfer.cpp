/*
 * Gathers a program to send and runs sends and receives, picking the protocol by controller type:
 * VklProgramProtocol for VKL, BlockProgramProtocol otherwise. The menu entries and the script
 * entries meet in collectProgram, sendProgram and receiveNamed, and each sets transferRunning
 * under a TransferFlagsGuard before the link is used. When a VKL resend is pending,
 * TransmitProgram sends it without collecting a program.
 */
#include "transfer/program_transfer.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "transfer/program_directory.h"
#include "transfer/vkl_program_protocol.h"

namespace quendal {

std::optional<ProgramSource> ProgramTransfer::programSource() {
    // The editor's program is used when the hook is set and returns one; only otherwise does the
    // operator choose a file.
    if (m_context.hooks.activeEditorProgram)
        if (auto editor = m_context.hooks.activeEditorProgram()) {
            editor->fromEditor = true;
            return editor;
        }
    const auto file = m_context.op.chooseOpenFile(
        "Programm Dateien (*.apr)|*.apr|Alle Dateien (*.*)|*.*||", ".apr");
    if (!file)
        return std::nullopt;
    auto source = ProgramSource::readFile(*file);
    if (!source)
        m_context.op.message(formatText(tr(sid::PortOpenFailed), {file->string(), "read error"}),
                             MessageIcon::Error);
    return source;
}

std::optional<NamedProgram> ProgramTransfer::collectProgram() {
    AppState& state = m_context.state;
    auto source = programSource();
    if (!source) {
        state.programRunning = false;
        return std::nullopt;
    }
    const std::string proposal =
        fitProgramName(proposedProgramName(source->proposedName), m_context.type());
    // The proposal is cut before the dialog and the answer is cut again after it, so the name fits
    // programNameLength: "PROGRAM123" becomes "PROGRAM1", or "PROGRA" on PRQ-alpha.
    auto name = m_context.op.askProgramName(proposal, programNameLength(m_context.type()));
    if (!name) {
        state.programRunning = false;
        return std::nullopt;
    }
    *name = fitProgramName(*name, m_context.type());
    state.transferName = *name;
    return NamedProgram{*name, std::move(source->lines), source->fromEditor};
}

void ProgramTransfer::TransmitProgram() {
    if (!m_context.interfaceOpen())
        return;
    AppState& state = m_context.state;
    TransferFlagsGuard flags(state, false);
    state.transferRunning = true;
    // On VKL with a resend pending, that resend goes out instead, and no program is collected or
    // named.
    if (m_context.type() == ControllerType::Vkl && state.resendPending) {
        VklProgramProtocol(m_context).send(std::nullopt);
        return;
    }
    if (const auto program = collectProgram())
        sendProgram(*program);
}

std::string ProgramTransfer::TransmitProgramToCard(bool suppressDoneMessage) {
    if (!m_context.interfaceOpen())
        return kError;
    AppState& state = m_context.state;
    TransferFlagsGuard flags(state, false);
    state.transferRunning = true;
    const auto program = collectProgram();
    if (!program)
        return kCancelled;
    if (!BlockProgramProtocol(m_context).send(*program, suppressDoneMessage))
        return kError;
    return program->name;
}

void ProgramTransfer::ReceivePrograms() {
    AppState& state = m_context.state;
    TransferFlagsGuard flags(state, false);
    state.transferRunning = true;
    ProgramDirectory directory(m_context);
    const auto names = directory.choose(sid::ReceiveProgramsCaption, ListingMode::Controller, true);
    if (!names.empty())
        receiveNamed(names);
}

bool ProgramTransfer::receiveNamed(const std::vector<std::string>& names) {
    AppState& state = m_context.state;
    TransferFlagsGuard flags(state, false);
    state.transferRunning = true;
    if (!m_context.interfaceOpen())
        return false;
    state.programRunning = false;
    m_context.op.pump();
    // Every family except PRQ-alpha gets "QPE" before the receive; a failed QPE ends the receive
    // with false.
    if (m_context.type() != ControllerType::PrqAlpha && !m_context.send("QPE"))
        return false;
    if (m_context.type() == ControllerType::Vkl)
        return VklProgramProtocol(m_context).receiveSelected(names, false);
    return BlockProgramProtocol(m_context).receive(names, nullptr);
}

bool ProgramTransfer::sendProgram(const NamedProgram& program) {
    if (!m_context.interfaceOpen())
        return false;
    AppState& state = m_context.state;
    TransferFlagsGuard flags(state, false);
    state.transferRunning = true;
    state.transferName = program.name;
    if (m_context.type() == ControllerType::Vkl) {
        // The flag is cleared before the send, so a later TransmitProgram collects a new program
        // even when this send fails.
        state.resendPending = false;
        return VklProgramProtocol(m_context).send(program);
    }
    return BlockProgramProtocol(m_context).send(program, false);
}

std::vector<std::string> ProgramTransfer::ReceiveSelectedToList(const std::vector<std::string>& names) {
    // The receive's own result is not passed on; the caller gets the list in whatever state the
    // receive left it.
    std::vector<std::string> list;
    BlockProgramProtocol(m_context).receive(names, &list);
    return list;
}

} // namespace quendal

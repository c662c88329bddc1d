#pragma once

#include "transfer/block_program_protocol.h"
#include "transfer/transfer_context.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {

// Sending a program to the controller and receiving programs from it, for
// the three controller families.
class ProgramTransfer {
public:
    static constexpr const char* kCancelled = "!CANCEL!";
    static constexpr const char* kError = "!ERROR!";

    explicit ProgramTransfer(TransferContext& context) : m_context(context) {}

    // Transmission, Send, Program: source from the active editor or a file,
    // name from the operator.
    void TransmitProgram();
    // PRQ-alpha variant for the memory card: the program name on success,
    // kCancelled when a dialog was cancelled, kError when the interface is
    // not open or the transfer failed.
    std::string TransmitProgramToCard(bool suppressDoneMessage);
    // Transmission, Receive, Program: pick from the controller's directory.
    void ReceivePrograms();
    // PRQ-alpha list mode for the memory card: per program name, text padded
    // to 32 x n characters, and n.
    std::vector<std::string> ReceiveSelectedToList(const std::vector<std::string>& names);

    // The program and its name as the operator chose them; nullopt when cancelled.
    std::optional<NamedProgram> collectProgram();

    // Without dialogs, for scripts: sends a named program; true when it reached
    // the controller.
    bool sendProgram(const NamedProgram& program);
    // Receives the named programs; true when all of them came back.
    bool receiveNamed(const std::vector<std::string>& names);

private:
    std::optional<ProgramSource> programSource();

    TransferContext& m_context;
};

} // namespace quendal

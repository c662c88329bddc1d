#pragma once

#include "app/app_state.h"
#include "app/operator.h"
#include "link/controller_link.h"
#include "transfer/program_source.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

struct CardBackup;

// A program that was taken off the controller and could not be sent back.
struct RecoveredProgram {
    std::string name;
    std::vector<std::string> lines;
};

// How receiving one named program ended.
enum class ReceiveResult { Received, NotOnController, Failed };

// What a transfer needs from the program around it.
struct TransferHooks {
    // The program of the active editor window, if the active window is one.
    std::function<std::optional<ProgramSource>()> activeEditorProgram;
    // Opens a new program document from AppState::receivedLines; the title is
    // AppState::transferName.
    std::function<void()> openReceivedProgram;
    // Saves programs that did not reach the controller; returns the folder
    // they were written to, or nullopt when the operator declined or it failed
    // (`error` then says why, empty when declined).
    std::function<std::optional<std::filesystem::path>(const std::vector<RecoveredProgram>&,
                                                       std::string& error)>
        saveRecoveredPrograms;
    // Values (axis by axis) and parameters per axis of the active parameter
    // editor, if the active window is one.
    std::function<std::optional<std::pair<std::vector<std::string>, int>>()> activeParameterEditor;
    // Values of the active register editor, if the active window is one.
    std::function<std::optional<std::vector<std::string>>()> activeRegisterEditor;
    // Open a new parameter / register document from AppState::receivedLines.
    std::function<void()> openReceivedParameters;
    std::function<void()> openReceivedRegisters;
    // Saves what a NornCard operation could not put back on the controller
    // (CardBackupFiles); returns the folder, or nullopt as saveRecoveredPrograms.
    std::function<std::optional<std::filesystem::path>(const CardBackup&, std::string& error)>
        saveCardBackup;
};

// The link, the operator, the application state and the hooks, borrowed for one procedure.
struct TransferContext {
    ControllerLink& link;
    Operator& op;
    AppState& state;
    TransferHooks hooks;

    ControllerType type() const { return link.controllerType; }
    // False, with message 10005, when the serial port is closed.
    bool interfaceOpen();
    bool send(std::string_view command, std::string& reply) {
        return link.SendCommand(command, reply, true);
    }
    bool send(std::string_view command) {
        std::string ignored;
        return link.SendCommand(command, ignored, true);
    }
    bool refused() const { return link.lastStatus == 0x15; }
    // "Program can't be transmitted! Status = " and `status`, with the hint to
    // switch the checksum on when the refusal says the controller wants one.
    std::string programRefusal(const std::string& status) const;
};

// Clears the named transfer flags when a procedure ends, whichever way it ends.
class TransferFlagsGuard {
public:
    TransferFlagsGuard(AppState& state, bool clearResend)
        : m_state(state), m_clearResend(clearResend) {}
    ~TransferFlagsGuard() {
        m_state.transferRunning = false;
        if (m_clearResend)
            m_state.resendPending = false;
    }
    TransferFlagsGuard(const TransferFlagsGuard&) = delete;
    TransferFlagsGuard& operator=(const TransferFlagsGuard&) = delete;

private:
    AppState& m_state;
    bool m_clearResend;
};

} // namespace quendal

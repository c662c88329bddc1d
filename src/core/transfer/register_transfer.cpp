/*
 * Moves the register bank between the controller and a document, one command per register. Sending
 * takes its values from the active register editor or from a chosen .are file and writes registers
 * 1 to n in order; NAK answers are collected in RefusedValues and do not stop the loop. Receiving
 * reads every register of the bank and hands the set to ReceivedValues.
 */
#include "transfer/register_transfer.h"
#include "transfer/received_values.h"
#include "transfer/refused_values.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "transfer/transfer_context.h"
#include "transfer/transfer_scope.h"
#include "transfer/value_file.h"

#include <algorithm>

namespace quendal {

// "R" + number + "R" (read) or "S" (set, the value follows).
static std::string registerCommand(int number, char operation) {
    // registerCommand(12, 'S') gives "R12S", and the caller appends the value.
    std::string command(1, 'R');
    command += std::to_string(number);
    command += operation;
    return command;
}

bool RegisterTransfer::TransmitRegisters(bool closingMessage) {
    TransferScope scope(m_ctx.state, m_ctx.op);
    std::optional<std::vector<std::string>> activeEditor;
    if (m_ctx.hooks.activeRegisterEditor)
        activeEditor = m_ctx.hooks.activeRegisterEditor();
    ValueFile file;
    if (!activeEditor &&
        !file.choose(m_ctx.op, "Register Dateien (*.are)|*.are|Alle Dateien (*.*)|*.*||", ".are"))
        return false;
    return transmitValues(activeEditor ? *activeEditor : file.values, closingMessage);
}

bool RegisterTransfer::transmitValues(const std::vector<std::string>& values, bool closingMessage) {
    TransferScope scope(m_ctx.state, m_ctx.op);
    if (values.empty() || !m_ctx.interfaceOpen())
        return false;
    // Values past the bank are dropped: 1500 values write 1000 registers, or 200 on PRQ-alpha,
    // while fewer values than the bank write only as many registers as there are values.
    const int count = std::min(static_cast<int>(values.size()), bankSize(m_ctx.type()));

    RefusedValues refused;
    const bool completed = sendValues(values, count, refused);
    // A closed main window ends the operation before the progress bar or the status text is
    // touched.
    if (!m_ctx.op.mainWindowAlive())
        return false;
    m_ctx.op.progressEnd();
    m_ctx.op.statusText(StatusPane::Message, tr(sid::Ready));
    // A line lost midway is no time-out either; only a whole set is reported done.
    if (!completed || m_ctx.link.timedOut)
        return false;
    if (refused.any()) {
        refused.report(m_ctx.op, count);
        return false;
    }
    if (closingMessage)
        m_ctx.op.message(tr(sid::AllRegistersTransmitted), MessageIcon::Information);
    return true;
}

bool RegisterTransfer::sendValues(const std::vector<std::string>& values, int count,
                                  RefusedValues& refused) {
    m_ctx.op.progressBegin(sid::SendingRegisters, 1, count);
    std::string reply;
    for (int n = 1; n <= count; ++n) {
        // Register n takes values[n - 1]; a failed send or a closed window ends the loop with
        // false.
        if (!m_ctx.link.SendCommand(registerCommand(n, 'S') + values[n - 1], reply, true) || !m_ctx.op.mainWindowAlive())
            return false;
        // A refused value is noted, and the next register is still sent.
        if (m_ctx.refused())
            refused.note("R" + std::to_string(n));
        m_ctx.op.progressStep();
        m_ctx.op.pump();
    }
    return true;
}

bool RegisterTransfer::ReceiveRegisters(ReadMode mode, std::vector<std::string>* list) {
    if (mode == ReadMode::Document)
        m_ctx.state.transferName.clear();
    if (!m_ctx.interfaceOpen())
        return false;
    // Earlier lines are cleared first, so a read that stops early leaves receivedLines empty
    // rather than holding an older set.
    m_ctx.state.receivedLines.clear();
    TransferScope scope(m_ctx.state, m_ctx.op);

    const int count = bankSize(m_ctx.type());
    m_ctx.op.progressBegin(sid::ReceivingRegisters, 1, count);
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(count));
    std::string reply;
    for (int n = 1; n <= count; ++n) {
        const std::string command = registerCommand(n, 'R');
        if (!m_ctx.link.SendCommand(command, reply, true) || !m_ctx.op.mainWindowAlive())
            return false;
        // A refused read gives no value: an empty one would overwrite the
        // register when the set is sent back.
        if (m_ctx.refused()) {
            m_ctx.op.message(formatText(tr(sid::ReadRefused), {command}), MessageIcon::Error);
            return false;
        }
        values.push_back(reply);
        m_ctx.op.progressStep();
        m_ctx.op.pump();
    }
    // The set is delivered only after every register of the bank was read.
    ReceivedValues{m_ctx.state.registersReceived, m_ctx.hooks.openReceivedRegisters,
                   sid::AllRegistersReceived}
        .deliver(m_ctx, std::move(values), mode, list);
    return true;
}

bool RegisterTransfer::DeleteAllRegisters() {
    // Only a Yes answer sends QDR; any other answer sends nothing.
    if (m_ctx.op.question(tr(sid::DeleteAllRegistersQuestion), Buttons::YesNo,
                            MessageIcon::None) != Answer::Yes)
        return false;
    std::string reply;
    if (!m_ctx.link.SendCommand("QDR", reply, true))
        return false;
    m_ctx.op.message(tr(sid::AllRegistersDeleted), MessageIcon::Information);
    return true;
}

} // namespace quendal

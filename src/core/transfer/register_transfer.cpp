#include "transfer/register_transfer.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "transfer/transfer_scope.h"
#include "transfer/transfer_state.h"
#include "transfer/value_file.h"

#include <algorithm>

namespace quendal {

// "R" + number + "R" (read) or "S" (set, the value follows).
static std::string registerCommand(int number, char operation) {
    std::string command(1, 'R');
    command += std::to_string(number);
    command += operation;
    return command;
}

RegisterTransfer::RegisterTransfer(ControllerLink& link, Operator& op, TransferState& state,
                                   NewDocument newDocument)
    : m_link(link), m_operator(op), m_state(state), m_newDocument(std::move(newDocument)) {}

bool RegisterTransfer::TransmitRegisters(const std::optional<std::vector<std::string>>& activeEditor,
                                         bool closingMessage) {
    TransferScope scope(m_state, m_operator);
    ValueFile file;
    if (!activeEditor &&
        !file.choose(m_operator, "Register Dateien (*.are)|*.are|Alle Dateien (*.*)|*.*||", ".are"))
        return false;
    const std::vector<std::string>& values = activeEditor ? *activeEditor : file.values;
    if (values.empty() || !TransferScope::interfaceReady(m_link, m_operator))
        return false;
    const int count = std::min(static_cast<int>(values.size()), bankSize(m_link.controllerType));

    const bool completed = sendValues(values, count);
    if (!m_operator.mainWindowAlive())
        return false;
    m_operator.progressEnd();
    m_operator.statusText(StatusPane::Message, tr(sid::Ready));
    if (!m_link.timedOut && closingMessage)
        m_operator.message(tr(sid::AllRegistersTransmitted), MessageIcon::Information);
    return completed && !m_link.timedOut;
}

bool RegisterTransfer::sendValues(const std::vector<std::string>& values, int count) {
    m_operator.progressBegin(sid::SendingRegisters, 1, count);
    std::string reply;
    for (int n = 1; n <= count; ++n) {
        if (!m_link.SendCommand(registerCommand(n, 'S') + values[n - 1], reply, true) || !m_operator.mainWindowAlive())
            return false;
        m_operator.progressStep();
        m_operator.pump();
    }
    return true;
}

bool RegisterTransfer::ReceiveRegisters(ReadMode mode, std::vector<std::string>* list) {
    if (mode == ReadMode::Document)
        m_state.transferName.clear();
    if (!TransferScope::interfaceReady(m_link, m_operator))
        return false;
    m_state.receivedLines.clear();
    TransferScope scope(m_state, m_operator);

    const int count = bankSize(m_link.controllerType);
    m_operator.progressBegin(sid::ReceivingRegisters, 1, count);
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(count));
    std::string reply;
    for (int n = 1; n <= count; ++n) {
        if (!m_link.SendCommand(registerCommand(n, 'R'), reply, true) ||
            !m_operator.mainWindowAlive())
            return false;
        values.push_back(reply);
        m_operator.progressStep();
        m_operator.pump();
    }
    m_operator.progressEnd();
    m_operator.statusText(StatusPane::Message, tr(sid::Ready));

    if (mode == ReadMode::List) {
        if (list)
            list->insert(list->end(), values.begin(), values.end());
        return true;
    }
    m_state.receivedLines = std::move(values);
    m_state.registersReceived = true;
    if (m_newDocument)
        m_newDocument();
    if (mode == ReadMode::Document && !m_link.timedOut)
        m_operator.message(tr(sid::AllRegistersReceived), MessageIcon::Information);
    return true;
}

bool RegisterTransfer::DeleteAllRegisters() {
    if (m_operator.question(tr(sid::DeleteAllRegistersQuestion), Buttons::YesNo,
                            MessageIcon::None) != Answer::Yes)
        return false;
    std::string reply;
    if (!m_link.SendCommand("QDR", reply, true))
        return false;
    m_operator.message(tr(sid::AllRegistersDeleted), MessageIcon::Information);
    return true;
}

} // namespace quendal

/*
 * Moves parameter sets between this program and the controller over the link in TransferContext.
 * Sending writes each value with a set command and then stores them all with "SA". Receiving asks
 * "S" for the axis count and then reads every parameter of every axis. Values are kept flat, axis
 * after axis, so a value's position and the count per axis give its axis and parameter number.
 * After each step the code checks that the main window still exists, because pumping messages can
 * let it close in the middle of a transfer.
 */
#include "transfer/parameter_transfer.h"
#include "transfer/received_values.h"
#include "transfer/refused_values.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "transfer/transfer_context.h"
#include "transfer/transfer_scope.h"
#include "transfer/value_file.h"

namespace quendal {

// Example: axis 2, parameter 15, operation 'S' gives "2P15S"; setCommand then appends the value.
static std::string parameterCommand(int axis, int parameter, char operation) {
    std::string command = std::to_string(axis);
    command += 'P';
    command += std::to_string(parameter);
    command += operation;
    return command;
}

std::string ParameterTransfer::setCommand(int axis, int parameter, const std::string& value) {
    return parameterCommand(axis, parameter, 'S') + value;
}

std::string ParameterTransfer::readCommand(int axis, int parameter) {
    return parameterCommand(axis, parameter, 'R');
}

std::optional<ParameterSet> ParameterTransfer::collect() {
    // An open parameter editor's set is used ahead of the file dialog; the hook may be unset or
    // may return nothing.
    if (m_ctx.hooks.activeParameterEditor)
        if (auto editor = m_ctx.hooks.activeParameterEditor())
            return ParameterSet{std::move(editor->first), editor->second};
    ValueFile file;
    if (!file.choose(m_ctx.op, "Parameter Dateien (*.apa)|*.apa|Alle Dateien (*.*)|*.*||",
                     ".apa"))
        return std::nullopt;
    // headerCount serves as the number of values per axis, so a file with values but no
    // descriptions is refused. An empty file passes here and transmitSet then returns false for
    // it.
    if (!file.values.empty() && file.headerCount == 0) {
        // Without descriptions the values cannot be assigned to axes.
        m_ctx.op.message(formatText(tr(sid::NoParameterDescriptions), {file.path.string()}),
                           MessageIcon::Error);
        return std::nullopt;
    }
    return ParameterSet{std::move(file.values), file.headerCount};
}

bool ParameterTransfer::TransmitParameters(bool closingMessage) {
    TransferScope scope(m_ctx.state, m_ctx.op);
    const auto set = collect();
    // No set (cancelled or refused) gives false without sending anything.
    return set && transmitSet(*set, closingMessage);
}

bool ParameterTransfer::transmitSet(const ParameterSet& set, bool closingMessage) {
    TransferScope scope(m_ctx.state, m_ctx.op);
    // A set with no values or no count per axis returns false without a message.
    if (set.values.empty() || set.perAxis <= 0)
        return false;
    // A PrqAlpha's interface is checked only after the count question, so answering No returns
    // before the interface is checked; other types must already be open before the question is
    // asked.
    const bool alpha = m_ctx.type() == ControllerType::PrqAlpha;
    if (!alpha && !m_ctx.interfaceOpen())
        return false;
    // A set written for a different number of parameters per axis than the controller's asks
    // Yes/No, and anything but Yes cancels.
    if (set.perAxis != m_ctx.state.parameterCount &&
        m_ctx.op.question(tr(sid::ParameterCountQuestion), Buttons::YesNo) != Answer::Yes)
        return false;
    if (alpha && !m_ctx.interfaceOpen())
        return false;

    RefusedValues refused;
    // completed is false only when a send fails or the window closes; values the controller
    // refused are collected in `refused` instead.
    bool completed = sendValues(set, refused);
    if (!m_ctx.op.mainWindowAlive())
        return false;
    m_ctx.op.progressEnd();
    m_ctx.op.statusText(StatusPane::Message, tr(sid::Ready));
    // After a time-out the values are not stored with "SA" and nothing is reported.
    if (m_ctx.link.timedOut)
        return false;
    // "SA" stores the values; it is no value itself and is reported on its own.
    bool storeRefused = false;
    if (!alpha) {
        std::string reply;
        if (!m_ctx.link.SendCommand("SA", reply, true))
            return false;
        storeRefused = m_ctx.refused();
    }
    if (refused.any())
        refused.report(m_ctx.op, static_cast<int>(set.values.size()));
    if (storeRefused)
        m_ctx.op.message(formatText(tr(sid::ReadRefused), {"SA"}), MessageIcon::Error);
    // Any refused value or a refused "SA" makes the whole transfer false and suppresses the
    // closing message.
    if (refused.any() || storeRefused)
        return false;
    if (closingMessage)
        m_ctx.op.message(tr(sid::AllParametersTransmitted), MessageIcon::Information);
    return completed;
}

bool ParameterTransfer::sendValues(const ParameterSet& set, RefusedValues& refused) {
    const int count = static_cast<int>(set.values.size());
    m_ctx.op.progressBegin(sid::SendingParameters, 1, count);
    std::string reply;
    for (int k = 1; k <= count; ++k) {
        // Example: with 40 per axis, k = 41 gives axis 2, parameter 1, and k = 40 gives axis 1,
        // parameter 40.
        const int axis = (k - 1) / set.perAxis + 1;
        const int parameter = k - (axis - 1) * set.perAxis;
        if (!m_ctx.link.SendCommand(setCommand(axis, parameter, set.values[k - 1]), reply, true))
            return false;
        // A refusal is only noted and the loop goes on, so every refused value can be reported
        // together at the end.
        if (m_ctx.refused())
            refused.note(std::to_string(axis) + "P" + std::to_string(parameter));
        if (!m_ctx.op.mainWindowAlive())
            return false;
        m_ctx.op.progressStep();
        // Pumping lets the window handle its events during the transfer, which is why the next
        // value first checks mainWindowAlive.
        m_ctx.op.pump();
    }
    return true;
}

int ParameterTransfer::axesOfController() {
    std::string reply;
    if (!m_ctx.link.SendCommand("S", reply, true))
        return -1;
    if (m_ctx.refused()) {
        m_ctx.op.message(formatText(tr(sid::ReadRefused), {"S"}), MessageIcon::Error);
        return -1;
    }
    // Only the first character is read, so the count is 1 to 9. Example: "3..." gives 3 axes,
    // while "0" or an empty reply gives a message and -1.
    const char first = reply.empty() ? '\0' : reply.front();
    if (first < '1' || first > '9') {
        m_ctx.op.message(formatText(tr(sid::NoAxesReported), {reply}), MessageIcon::Error);
        return -1;
    }
    return first - '0';
}

bool ParameterTransfer::ReceiveParameters(ReadMode mode, std::vector<std::string>* list) {
    // Document mode clears the transfer name first, even when the interface then turns out not to
    // be open.
    if (mode == ReadMode::Document)
        m_ctx.state.transferName.clear();
    // The number of parameters per axis comes from the stored state, not from the controller.
    const int perAxis = m_ctx.state.parameterCount;
    if (!m_ctx.interfaceOpen())
        return false;
    m_ctx.state.receivedLines.clear();
    TransferScope scope(m_ctx.state, m_ctx.op);

    const int axes = axesOfController();
    if (axes < 0)
        return false;
    // Example: 3 axes of 40 parameters give a progress range of 1 to 120.
    m_ctx.op.progressBegin(sid::ReceivingParameters, 1, axes * perAxis);
    std::vector<std::string> values;
    std::string reply;
    for (int axis = 1; axis <= axes; ++axis)
        for (int parameter = 1; parameter <= perAxis; ++parameter) {
            const std::string command = readCommand(axis, parameter);
            if (!m_ctx.link.SendCommand(command, reply, true))
                return false;
            if (!m_ctx.op.mainWindowAlive())
                return false;
            // A refused read gives no value: an empty one would overwrite the
            // parameter when the set is sent back.
            if (m_ctx.refused()) {
                m_ctx.op.message(formatText(tr(sid::ReadRefused), {command}), MessageIcon::Error);
                return false;
            }
            values.push_back(reply);
            m_ctx.op.progressStep();
            m_ctx.op.pump();
        }
    // Values are delivered only after every read has succeeded, so any failure leaves no document
    // and no list entries.
    ReceivedValues{m_ctx.state.parametersReceived, m_ctx.hooks.openReceivedParameters,
                   sid::AllParametersReceived}
        .deliver(m_ctx, std::move(values), mode, list);
    return true;
}

} // namespace quendal

#include "transfer/parameter_transfer.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "transfer/transfer_scope.h"
#include "transfer/transfer_state.h"
#include "transfer/value_file.h"

namespace quendal {

ParameterTransfer::ParameterTransfer(ControllerLink& link, Operator& op, TransferState& state,
                                     NewDocument newDocument)
    : m_link(link), m_operator(op), m_state(state), m_newDocument(std::move(newDocument)) {}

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

std::optional<ParameterSet> ParameterTransfer::collect(
    const std::optional<ParameterSet>& activeEditor) {
    if (activeEditor)
        return activeEditor;
    ValueFile file;
    if (!file.choose(m_operator, "Parameter Dateien (*.apa)|*.apa|Alle Dateien (*.*)|*.*||",
                     ".apa"))
        return std::nullopt;
    if (!file.values.empty() && file.headerCount == 0) {
        // Without descriptions the values cannot be assigned to axes.
        m_operator.message(formatText(tr(sid::NoParameterDescriptions), {file.path.string()}),
                           MessageIcon::Error);
        return std::nullopt;
    }
    return ParameterSet{std::move(file.values), file.headerCount};
}

bool ParameterTransfer::TransmitParameters(const std::optional<ParameterSet>& activeEditor,
                                           bool closingMessage) {
    TransferScope scope(m_state, m_operator);
    const ControllerType type = m_link.controllerType;
    const auto set = collect(activeEditor);
    if (!set || set->values.empty() || set->perAxis <= 0)
        return false;
    const bool alpha = type == ControllerType::PrqAlpha;
    if (!alpha && !TransferScope::interfaceReady(m_link, m_operator))
        return false;
    if (set->perAxis != parameterCountOf(type) &&
        m_operator.question(tr(sid::ParameterCountQuestion), Buttons::YesNo) != Answer::Yes)
        return false;
    if (alpha && !TransferScope::interfaceReady(m_link, m_operator))
        return false;

    bool completed = sendValues(*set);
    if (!m_operator.mainWindowAlive())
        return false;
    m_operator.progressEnd();
    m_operator.statusText(StatusPane::Message, tr(sid::Ready));
    if (m_link.timedOut)
        return false;
    if (!alpha) {
        std::string reply;
        if (!m_link.SendCommand("SA", reply, true))
            return false;
    }
    if (closingMessage)
        m_operator.message(tr(sid::AllParametersTransmitted), MessageIcon::Information);
    return completed;
}

bool ParameterTransfer::sendValues(const ParameterSet& set) {
    const int count = static_cast<int>(set.values.size());
    m_operator.progressBegin(sid::SendingParameters, 1, count);
    std::string reply;
    for (int k = 1; k <= count; ++k) {
        const int axis = (k - 1) / set.perAxis + 1;
        const int parameter = k - (axis - 1) * set.perAxis;
        if (!m_link.SendCommand(setCommand(axis, parameter, set.values[k - 1]), reply, true))
            return false;
        if (!m_operator.mainWindowAlive())
            return false;
        m_operator.progressStep();
        m_operator.pump();
    }
    return true;
}

int ParameterTransfer::axesOfController() {
    std::string reply;
    if (!m_link.SendCommand("S", reply, true))
        return -1;
    const char first = reply.empty() ? '\0' : reply.front();
    if (first < '1' || first > '9') {
        m_operator.message(formatText(tr(sid::NoAxesReported), {reply}), MessageIcon::Error);
        return -1;
    }
    return first - '0';
}

bool ParameterTransfer::ReceiveParameters(ReadMode mode, std::vector<std::string>* list) {
    if (mode == ReadMode::Document)
        m_state.transferName.clear();
    const int perAxis = parameterCountOf(m_link.controllerType);
    if (!TransferScope::interfaceReady(m_link, m_operator))
        return false;
    m_state.receivedLines.clear();
    TransferScope scope(m_state, m_operator);

    const int axes = axesOfController();
    if (axes < 0)
        return false;
    m_operator.progressBegin(sid::ReceivingParameters, 1, axes * perAxis);
    std::vector<std::string> values;
    std::string reply;
    for (int axis = 1; axis <= axes; ++axis)
        for (int parameter = 1; parameter <= perAxis; ++parameter) {
            if (!m_link.SendCommand(readCommand(axis, parameter), reply, true))
                return false;
            if (!m_operator.mainWindowAlive())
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
    m_state.parametersReceived = true;
    if (m_newDocument)
        m_newDocument();
    if (mode == ReadMode::Document && !m_link.timedOut)
        m_operator.message(tr(sid::AllParametersReceived), MessageIcon::Information);
    return true;
}

} // namespace quendal

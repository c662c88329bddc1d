/*
 * Reads the watched controller queries over a ControllerLink and keeps each row's reply and
 * acknowledgement. Values are read on timer ticks and whenever programStopped() is called.
 * choosePeriodic() starts the timer, chooseBreakpoint() stops it, and activated() restarts it only
 * in periodic mode. A link failure stops the timer and tells the operator.
 */
#include "documents/variable_watch.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"

namespace quendal {

VariableWatch::VariableWatch(ControllerLink& link, Operator& op, AppState& state, PollTimer& timer)
    : m_link(link), m_op(op), m_state(state), m_timer(timer) {}

bool VariableWatch::readValues() {
    for (Row& row : rows) {
        if (row.query.empty()) {
            row.value.clear();
            row.status.clear();
            continue;
        }
        std::string reply;
        // On failure the rows after this one keep their previous value and status.
        if (!m_link.SendCommand(row.query, reply, false)) {
            m_timer.stop();
            m_op.message(tr(sid::InterfaceTimeout));
            return false;
        }
        row.value = reply;
        // Any status byte other than ACK shows as "<NAK>".
        row.status = m_link.lastStatus == static_cast<unsigned char>(ctl::ACK) ? "<ACK>" : "<NAK>";
    }
    return true;
}

void VariableWatch::choosePeriodic() {
    m_periodic = true;
    m_timer.start(m_link.intervalMs);
}

void VariableWatch::chooseBreakpoint() {
    m_periodic = false;
    m_timer.stop();
}

void VariableWatch::activated() {
    if (m_periodic)
        m_timer.start(m_link.intervalMs);
}

void VariableWatch::tick() {
    if (m_state.programRunning && !m_state.transferRunning && !m_link.busy())
        readValues();
}

void VariableWatch::close() {
    m_timer.stop();
}

std::string VariableWatch::periodicLabel(int intervalMs) {
    return tr(sid::ReadPeriodically) + "(" + std::to_string(intervalMs) + " ms)";
}

} // namespace quendal

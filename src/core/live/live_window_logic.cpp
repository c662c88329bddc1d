/*
 * Provides the shared base of the polling live windows. It wraps link commands as send and read,
 * runs due timers unless the link is taken, and parses decimal replies and the axis count. It also
 * decides whether the stale note shows after a poll. A derived window's poll reads each value,
 * then calls pollAnswered when all came back, or markStale when a read failed.
 */
#include "live/live_window_logic.h"

#include "app/app_state.h"
#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "live/live_string_ids.h"

#include <algorithm>
#include <charconv>

namespace quendal {

LiveWindowLogic::LiveWindowLogic(ControllerLink& link, AppState& state, Operator& op)
    : m_link(link), m_state(state), m_op(op), m_timers(link.clock()) {}

void LiveWindowLogic::serviceTimers() {
    for (int id : m_timers.takeDue()) {
        // takeDue is taken once per round, so an earlier onTimer in the same round may have
        // stopped this id.
        if (!m_timers.active(id))
            continue; // stopped by an earlier handler of this round
        // A skipped tick leaves the timer running; the next due tick tries again.
        if ((m_state.transferRunning || m_link.busy()) && !runsWhileBusy(id))
            continue;
        onTimer(id);
    }
}

bool LiveWindowLogic::send(const std::string& command, std::string& reply,
                           bool showTimeoutMessage) {
    return m_link.SendCommand(command, reply, showTimeoutMessage);
}

bool LiveWindowLogic::send(const std::string& command, bool showTimeoutMessage) {
    std::string ignored;
    return send(command, ignored, showTimeoutMessage);
}

bool LiveWindowLogic::read(const std::string& command, std::string& value,
                           bool showTimeoutMessage) {
    std::string reply;
    if (!send(command, reply, showTimeoutMessage))
        return false;
    // A NAK still counts as an answered send: the old value stays, and the flag makes pollAnswered
    // note the poll as refused.
    if (m_link.lastStatus == static_cast<unsigned char>(ctl::NAK))
        m_refusedRead = true;
    else
        value = reply;
    return true;
}

int LiveWindowLogic::decimal(const std::string& text) {
    // Leading spaces and one '+' are skipped, and from_chars stops at the first non-digit: "
    // +12x" gives 12, while blank or unparsable text gives 0.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0;
    int value = 0;
    const char* first = text.data() + start;
    if (*first == '+')
        ++first;
    std::from_chars(first, text.data() + text.size(), value);
    return value;
}

bool LiveWindowLogic::readAxisCount(std::string* replyText) {
    std::string reply;
    if (!send("IAR", reply, true))
        return false;
    if (replyText)
        *replyText = reply;
    const int reported = decimal(reply);
    // For example, a reply of 10 becomes 8, with a single message for the window's life; a
    // negative count becomes 0.
    m_axisCount = std::clamp(reported, 0, kMaxAxes);
    if (reported > kMaxAxes && !m_axisLimitSaid) {
        m_axisLimitSaid = true;
        m_op.message(
            formatText(tr(sid::AxesLimited), {std::to_string(reported), std::to_string(kMaxAxes)}),
            MessageIcon::Information);
    }
    return true;
}

void LiveWindowLogic::followInterval(int id) {
    // The timer restarts only when its period differs from the interval floored at 1 ms, so an
    // unchanged interval keeps the running phase.
    if (m_timers.active(id) && m_timers.periodMs(id) != std::max(m_link.intervalMs, 1))
        m_timers.start(id, m_link.intervalMs);
}

void LiveWindowLogic::reportTimeout() {
    if (m_link.lastFailure() == LinkFailure::Timeout)
        m_op.message(tr(sid::InterfaceTimeout), MessageIcon::Warning);
}

void LiveWindowLogic::pollAnswered() {
    // The flag is reset after each poll, so one refused read affects only the poll it occurred in.
    if (m_refusedRead)
        m_stale.markRefused();
    else
        m_stale.clear();
    m_refusedRead = false;
}

} // namespace quendal

/*
 * Drives up to two axis slots of the operation window through the base class's send/read and
 * timers. open() resets presence and groups, reads the axis count plus each slot's counter and run
 * frequency, and starts the Poll timer. Jogs, moves and reference runs send MotionCommands texts
 * for the group members of a slot's axis; afterMotionCommand() then sets m_moving and starts
 * RestWatch, which queries every axis until none replies "N" and then clears m_moving. Stop texts
 * that find the link busy wait in m_pendingStops, which StopRetry drains; runsWhileBusy() lets
 * that timer, and only that one, fire while the link is busy.
 */
#include "live/fahr_betrieb.h"

#include "app/app_state.h"
#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "live/live_string_ids.h"
#include "live/motion_commands.h"

#include <algorithm>

namespace quendal {

FahrBetrieb::FahrBetrieb(ControllerLink& link, AppState& state, Operator& op)
    : LiveWindowLogic(link, state, op) {}

// Slot axes and renamed captions are not reset here and survive a reopen.
bool FahrBetrieb::open() {
    m_present.fill(false);
    m_group.fill(0);
    m_relative = true;
    if (!readConfiguration()) {
        m_op.message(tr(sid::DataNotRead) + tr(sid::InterfaceTimeout), MessageIcon::Warning);
        requestClose();
        return false;
    }
    m_timers.start(Poll, m_link.intervalMs);
    return true;
}

bool FahrBetrieb::readConfiguration() {
    if (!m_link.portOpen && !m_link.connected)
        return false;
    // An axis count of zero counts as a failed read.
    if (!readAxisCount() || m_axisCount == 0)
        return false;
    for (int i = 0; i < kMaxAxes; ++i) {
        // Axes above the count lose their group, so members() never returns an absent axis; with
        // three axes, axes 1 to 3 are present.
        m_present[i] = i < m_axisCount;
        if (!m_present[i])
            m_group[i] = 0;
    }
    if (!readSlot(0))
        return false;
    // Slot 1 is read only when there are two or more axes.
    if (m_axisCount >= 2 && !readSlot(1))
        return false;
    // Cleared so poll() does not re-read the configuration on its next tick.
    m_state.addressChanged = false;
    return true;
}

// Counter and run frequency of a slot's axis, as read at opening.
bool FahrBetrieb::readSlot(int slot) {
    const int axis = m_slotAxis[slot];
    std::string reply;
    if (!send(MotionCommands::counterRead(axis, m_link.controllerType), reply, true))
        return false;
    m_counter[slot] = reply;
    if (!send(MotionCommands::frequencyRead(axis), reply, true))
        return false;
    // The frequency reply divided by 100 is the slider position, kept within 0 to 400.
    m_slider[slot] = std::clamp(decimal(reply) / 100, 0, kSliderMax);
    return true;
}

void FahrBetrieb::close() {
    endJog();
    // After a timeout no stops are sent; a busy link skips that axis and goes on to the next,
    // while any other failure ends the loop.
    if (!m_link.timedOut)
        for (int axis = 1; axis <= m_axisCount; ++axis)
            if (!send(MotionCommands::stop(axis)) && m_link.lastFailure() != LinkFailure::Busy)
                break;
    m_timers.stopAll();
}

bool FahrBetrieb::motionEnabled() const {
    return !m_state.programRunning && !m_moving;
}

std::vector<int> FahrBetrieb::members(int axis) const {
    // Group 0 means ungrouped; otherwise every axis with the same group number joins, in ascending
    // order, e.g. axes 2 and 5 in group 1 give members(2) = {2, 5}.
    const int g = m_group[axis - 1];
    if (g == 0)
        return {axis};
    std::vector<int> axes;
    for (int i = 1; i <= kMaxAxes; ++i)
        if (m_group[i - 1] == g)
            axes.push_back(i);
    return axes;
}

std::vector<int> FahrBetrieb::jogAxes() const {
    std::vector<int> axes;
    for (int i = 1; i <= kMaxAxes; ++i)
        if (!m_jogDistance[i - 1].empty())
            axes.push_back(i);
    return axes;
}

bool FahrBetrieb::jogPlus() const {
    return m_jogDirection == JogButton::Slot1Plus || m_jogDirection == JogButton::Slot2Plus;
}

// --- jog ----------------------------------------------------------------------

void FahrBetrieb::pressJog(JogButton button) {
    // Button values 0 and 1 belong to slot 0, 2 and 3 to slot 1.
    const int slot = static_cast<int>(button) / 2;
    if (m_jogging || !motionEnabled() || !slotAvailable(slot))
        return;
    // Cleared first so jogAxes() lists only the axes of this jog.
    for (auto& distance : m_jogDistance)
        distance.clear();
    m_jogDirection = button;
    std::vector<MotionCommands::JogPart> parts;
    for (int axis : members(m_slotAxis[slot])) {
        std::string reply;
        if (!send(MotionCommands::jogDistanceRead(axis), reply, true)) {
            for (auto& distance : m_jogDistance)
                distance.clear();
            return;
        }
        m_jogDistance[axis - 1] = reply;
        // An axis that replies with an empty distance stays out of the start and of jogAxes().
        if (!reply.empty())
            parts.push_back({axis, reply});
    }
    if (parts.empty())
        return;
    // Marked as jogging before the start goes out: a release that arrives
    // while the link waits for the reply must still find a jog to end.
    m_jogging = true;
    const bool started = send(MotionCommands::jogStart(parts, jogPlus()), true);
    // endJog() ran during the send, has already sent the stops and has nothing left to do here.
    if (!m_jogging)
        return; // already ended while the start was on its way
    if (!started) {
        m_jogging = false;
        // Without a reply nobody knows whether the axes took the start.
        if (m_link.lastFailure() == LinkFailure::Timeout)
            sendStopText(MotionCommands::jogEnd(jogAxes()));
        return;
    }
    // One-shot timer: after 500 ms jogHold() sends a single continue command.
    m_timers.start(JogHold, kJogHoldMs);
}

void FahrBetrieb::jogHold() {
    // Stopped first, so the continue goes out once per jog; a failed continue ends the jog with
    // its stops.
    m_timers.stop(JogHold);
    if (!m_jogging)
        return;
    if (!send(MotionCommands::jogContinue(jogAxes(), jogPlus()), true))
        endJog();
}

void FahrBetrieb::endJog() {
    if (!m_jogging)
        return;
    // Cleared before the stop is sent, so a second call during that send returns at once.
    m_jogging = false;
    m_timers.stop(JogHold);
    sendStopText(MotionCommands::jogEnd(jogAxes()));
    afterMotionCommand();
}

// A stop that finds the link busy with another transaction is sent as soon
// as the link is free again; it is never dropped.
void FahrBetrieb::sendStopText(const std::string& text) {
    if (text.empty())
        return;
    // Once stops are queued, new ones go to the back without a send attempt, so they keep their
    // order; a failure other than Busy drops the text.
    if (!m_pendingStops.empty() || !send(text, true)) {
        if (m_link.lastFailure() == LinkFailure::Busy || !m_pendingStops.empty()) {
            m_pendingStops.push_back(text);
            m_timers.start(StopRetry, kStopRetryMs);
        }
    }
}

void FahrBetrieb::retryStop() {
    while (!m_pendingStops.empty()) {
        // A busy link leaves the queue and the running timer for the next tick.
        if (m_link.busy())
            return;
        send(m_pendingStops.front(), true);
        // An entry is removed once it has been sent, whatever the result.
        m_pendingStops.erase(m_pendingStops.begin());
    }
    m_timers.stop(StopRetry);
}

// --- moves, reference runs, stop ------------------------------------------------

void FahrBetrieb::afterMotionCommand() {
    // m_moving disables the motion controls until restWatch() finds every axis at rest.
    m_moving = true;
    m_timers.start(RestWatch, kRestWatchMs);
}

bool FahrBetrieb::startMove(int slot, const std::string& text) {
    if (m_jogging || !motionEnabled() || !slotAvailable(slot))
        return false;
    if (!MotionCommands::isMoveText(text)) {
        m_op.message(formatText(tr(sid::MoveTextRefused), {text}), MessageIcon::Warning);
        return false;
    }
    const int axis = m_slotAxis[slot];
    // The move is absolute when the relative mode is off; the last argument tells whether the axis
    // is grouped.
    send(MotionCommands::move(members(axis), text, !m_relative, m_group[axis - 1] != 0), true);
    afterMotionCommand();
    return true;
}

int FahrBetrieb::slotOf(ReferenceButton button) const {
    // Every button not of slot 0, None included, maps to slot 1; referenceRun() rejects None
    // itself.
    return button == ReferenceButton::Slot1Minus || button == ReferenceButton::Slot1Plus ? 0 : 1;
}

void FahrBetrieb::referenceRun(ReferenceButton button) {
    const int slot = slotOf(button);
    if (button == ReferenceButton::None || m_jogging || !motionEnabled() || !slotAvailable(slot))
        return;
    // Kept so that restWatch() can zero the counters after a minus reference run on PrqAlpha.
    m_lastReference = button;
    const bool minus =
        button == ReferenceButton::Slot1Minus || button == ReferenceButton::Slot2Minus;
    const int axis = m_slotAxis[slot];
    send(MotionCommands::reference(members(axis), minus, m_link.controllerType,
                                   m_group[axis - 1] != 0),
         true);
    afterMotionCommand();
}

void FahrBetrieb::stopAll() {
    // Cleared so that the next rest found does not zero any counters.
    m_lastReference = ReferenceButton::None;
    const bool wasJogging = m_jogging;
    m_jogging = false;
    m_timers.stop(JogHold);
    for (int axis = 1; axis <= m_axisCount; ++axis) {
        sendStopText(MotionCommands::stop(axis));
        if (m_pendingStops.empty() && m_link.lastFailure() != LinkFailure::None &&
            m_link.lastFailure() != LinkFailure::Busy)
            break; // the link has said why; the other axes would only wait as long
    }
    // Without a jog and without a failed rest watch, m_moving stays as it is and a running rest
    // watch clears it.
    if (wasJogging)
        afterMotionCommand();
    else if (m_restWatchFailed) {
        m_restWatchFailed = false;
        m_moving = false;
    }
}

void FahrBetrieb::setFrequency(int slot, int position) {
    // Stored even when nothing is sent, so the slider keeps the position the operator left.
    position = std::clamp(position, 0, kSliderMax);
    m_slider[slot] = position;
    if (!slotAvailable(slot) || !motionEnabled())
        return;
    send(MotionCommands::frequencySet(m_slotAxis[slot], MotionCommands::sliderFrequency(position)),
         true);
}

// --- timers ---------------------------------------------------------------------

void FahrBetrieb::onTimer(int id) {
    switch (id) {
    case Poll:
        poll();
        break;
    case JogHold:
        jogHold();
        break;
    case RestWatch:
        restWatch();
        break;
    case StopRetry:
        retryStop();
        break;
    default:
        break;
    }
}

// The poll timer keeps running on its cadence while the reads succeed.
void FahrBetrieb::poll() {
    // A changed address forces a new configuration read, and a failure closes the window.
    if (m_state.addressChanged && !readConfiguration()) {
        m_timers.stop(Poll);
        endJog();
        m_op.message(tr(sid::DataNotRead) + tr(sid::InterfaceTimeout), MessageIcon::Warning);
        requestClose();
        return;
    }
    for (int slot = 0; slot < (m_axisCount >= 2 ? 2 : 1); ++slot) {
        if (!read(MotionCommands::counterRead(m_slotAxis[slot], m_link.controllerType),
                  m_counter[slot], false)) {
            m_timers.stop(Poll);
            endJog();
            markStale();
            reportTimeout();
            return;
        }
    }
    pollAnswered();
    followInterval(Poll);
    // A rest watch that failed left m_moving set; a successful poll restarts the watch so the
    // controls can come back.
    if (m_restWatchFailed && m_moving && !m_timers.active(RestWatch))
        m_timers.start(RestWatch, kRestWatchMs);
}

void FahrBetrieb::restWatch() {
    m_timers.stop(RestWatch);
    // An "N" reply from any axis restarts the 50 ms watch; any other reply counts as at rest, and
    // a failed query leaves the timer stopped until poll() restarts it.
    for (int axis = 1; axis <= m_axisCount; ++axis) {
        std::string reply;
        if (!send(MotionCommands::restQuery(axis), reply, true)) {
            m_restWatchFailed = true;
            return;
        }
        if (reply == "N") {
            m_timers.start(RestWatch, kRestWatchMs);
            return;
        }
    }
    m_restWatchFailed = false;
    // Only after a minus reference run on PrqAlpha, and only once, are the counters of that axis's
    // group zeroed.
    if (m_link.controllerType == ControllerType::PrqAlpha &&
        (m_lastReference == ReferenceButton::Slot1Minus ||
         m_lastReference == ReferenceButton::Slot2Minus)) {
        const int axis = m_slotAxis[slotOf(m_lastReference)];
        send(MotionCommands::zeroCounter(members(axis), m_group[axis - 1] != 0), true);
        m_lastReference = ReferenceButton::None;
    }
    m_moving = false;
}

// --- axes and groups ----------------------------------------------------------

void FahrBetrieb::chooseAxis(int axis) {
    if (!present(axis) || m_jogging)
        return;
    // Odd axes go to slot 0 and even ones to slot 1: axis 3 to slot 0, axis 4 to slot 1.
    const int slot = (axis - 1) % 2;
    m_slotAxis[slot] = axis;
    m_slotRenamed[slot] = true;
    // Re-read so the slot shows the new axis's counter and frequency; the result is ignored.
    readConfiguration();
}

void FahrBetrieb::clickGroup(int axis) {
    // A click toggles between 0 and 1, a double click between 0 and 2, so a double click on a
    // group-1 axis moves it to group 2.
    if (present(axis))
        m_group[axis - 1] = m_group[axis - 1] == 0 ? 1 : 0;
}

void FahrBetrieb::doubleClickGroup(int axis) {
    if (present(axis))
        m_group[axis - 1] = m_group[axis - 1] == 2 ? 0 : 2;
}

std::string FahrBetrieb::jogText(int slot, bool plus) const {
    if (!m_slotRenamed[slot]) {
        static constexpr int kIds[2][2] = {{sid::Axis1Minus, sid::Axis1Plus},
                                           {sid::Axis2Minus, sid::Axis2Plus}};
        return tr(kIds[slot][plus ? 1 : 0]);
    }
    return tr(sid::AxisWord) + std::to_string(m_slotAxis[slot]) + (plus ? "+" : "-");
}

std::string FahrBetrieb::referenceText(int slot, bool minus) const {
    if (!m_slotRenamed[slot]) {
        static constexpr int kIds[2][2] = {{sid::Axis1RefPlus, sid::Axis1RefMinus},
                                           {sid::Axis2RefPlus, sid::Axis2RefMinus}};
        return tr(kIds[slot][minus ? 1 : 0]);
    }
    return tr(sid::AxisWord) + std::to_string(m_slotAxis[slot]) + (minus ? " M0P-" : " M0P+");
}

std::string FahrBetrieb::slotLabel(int slot) const {
    if (!m_slotRenamed[slot])
        return tr(slot == 0 ? sid::Axis1Label : sid::Axis2Label);
    return tr(sid::AxisWord) + std::to_string(m_slotAxis[slot]) + ":";
}

int FahrBetrieb::groupIconTop(int index, double sy) {
    // Steps added one at a time and the result truncated: index 2 with sy 1.0 gives 31 + 19.7 +
    // 19.7 = 70.4, so 70.
    double y = 31 * sy;
    for (int i = 0; i < index; ++i)
        y += 19.7 * sy;
    return static_cast<int>(y);
}

} // namespace quendal

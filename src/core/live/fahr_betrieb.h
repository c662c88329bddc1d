#pragma once

#include "live/live_window_logic.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

// The operation window without its widgets: it drives the axes of the two
// slots (jog while a button is held, moves, reference runs, run frequency),
// stops them, polls their counters and keeps the axis groups.
//
// Every started jog ends with its stop texts on every way out: endJog() is
// called by the window on a release anywhere, focus loss, deactivation and
// a lost mouse grab; close() and a failed poll end it as well. Opening and
// re-reading the configuration send reads only.
class FahrBetrieb : public LiveWindowLogic {
public:
    enum Timer : int { JogHold = 10, Poll = 20, RestWatch = 21, StopRetry = 22 };
    // The four jog buttons; the value is the jog direction.
    enum class JogButton : int { Slot1Plus = 0, Slot1Minus = 1, Slot2Plus = 2, Slot2Minus = 3 };
    // The reference-run buttons by their control ids.
    enum class ReferenceButton : int {
        None = 0,
        Slot1Minus = 1038,
        Slot1Plus = 1039,
        Slot2Minus = 1042,
        Slot2Plus = 1043
    };
    static constexpr int kJogHoldMs = 500;
    static constexpr int kRestWatchMs = 50;
    static constexpr int kStopRetryMs = 20;
    static constexpr int kSliderMax = 400;

    FahrBetrieb(ControllerLink& link, AppState& state, Operator& op);

    // Reads the configuration and starts polling. On failure the message
    // "Data couldn't be read" + "Interface TIMEOUT!" is shown and the window
    // must close.
    bool open();
    // The window goes: a running jog ends, then every axis is told to stop
    // (unless the link has timed out), and the timers stop.
    void close();

    // --- operator actions ---
    void pressJog(JogButton button);
    // The jog's hold ended in whatever way; sends the stop texts at once.
    void endJog();
    // Start button of slot 0 or 1 with the text of its edit. False when the
    // text is not a number: nothing is sent and the operator is told.
    bool startMove(int slot, const std::string& text);
    void referenceRun(ReferenceButton button);
    // STOP and Escape.
    void stopAll();
    // A slider was released at `position`.
    void setFrequency(int slot, int position);
    // Axis buttons 1 … 8: odd axes go into slot 0, even axes into slot 1.
    void chooseAxis(int axis);
    void clickGroup(int axis);
    void doubleClickGroup(int axis);
    void setRelative(bool relative) { m_relative = relative; }

    // --- what the window shows ---
    int slotAxis(int slot) const { return m_slotAxis[slot]; }
    bool slotRenamed(int slot) const { return m_slotRenamed[slot]; }
    bool present(int axis) const { return axis >= 1 && axis <= kMaxAxes && m_present[axis - 1]; }
    int group(int axis) const { return m_group[axis - 1]; }
    const std::string& counterText(int slot) const { return m_counter[slot]; }
    int sliderPosition(int slot) const { return m_slider[slot]; }
    bool relative() const { return m_relative; }
    bool moving() const { return m_moving; }
    bool jogging() const { return m_jogging; }
    // The controls of slot 1 exist only with two axes or more.
    bool slotAvailable(int slot) const { return slot == 0 || m_axisCount >= 2; }
    // Jog, move, reference and frequency controls; STOP is always enabled.
    bool motionEnabled() const;
    ReferenceButton lastReference() const { return m_lastReference; }
    const std::string& jogDistance(int axis) const { return m_jogDistance[axis - 1]; }
    // The group members of `axis` in ascending order, or the axis alone.
    std::vector<int> members(int axis) const;

    // Texts of the slot controls: the original captions until an axis
    // button renames them to "Axis n+", "Axis n M0P-", "Axis n:".
    std::string jogText(int slot, bool plus) const;
    std::string referenceText(int slot, bool minus) const;
    std::string slotLabel(int slot) const;

    // Top of the group icon of axis index i (0-based): 31·sy, then 19.7·sy steps.
    static int groupIconTop(int index, double sy);

    bool readConfiguration();

protected:
    void onTimer(int id) override;
    bool runsWhileBusy(int id) const override { return id == StopRetry; }

private:
    void poll();
    void jogHold();
    void restWatch();
    void retryStop();
    bool readSlot(int slot);
    void afterMotionCommand();
    void sendStopText(const std::string& text);
    std::vector<int> jogAxes() const;
    bool jogPlus() const;
    int slotOf(ReferenceButton button) const;

    std::array<int, 2> m_slotAxis{1, 2};
    std::array<bool, 2> m_slotRenamed{false, false};
    std::array<bool, kMaxAxes> m_present{};
    std::array<int, kMaxAxes> m_group{};
    std::array<std::string, kMaxAxes> m_jogDistance;
    std::array<std::string, 2> m_counter;
    std::array<int, 2> m_slider{0, 0};
    JogButton m_jogDirection = JogButton::Slot1Plus;
    ReferenceButton m_lastReference = ReferenceButton::None;
    bool m_relative = true;
    bool m_moving = false;
    bool m_jogging = false;
    bool m_restWatchFailed = false;
    std::vector<std::string> m_pendingStops; // stop texts the busy link could not take yet
};

} // namespace quendal

#pragma once

#include "live/stale_note.h"
#include "live/window_timers.h"

#include <string>

namespace quendal {

class ControllerLink;
class Operator;
struct AppState;

// What the three polling live windows share: the borrowed link and
// application state, the window's timers on the link's clock, the close
// request a failed read leaves for the window, and the note shown over
// values that are no longer updated.
class LiveWindowLogic {
public:
    static constexpr int kMaxAxes = 8;

    LiveWindowLogic(ControllerLink& link, AppState& state, Operator& op);
    virtual ~LiveWindowLogic() = default;
    LiveWindowLogic(const LiveWindowLogic&) = delete;
    LiveWindowLogic& operator=(const LiveWindowLogic&) = delete;

    // Runs the timers that are due. While a transfer owns the link, or another
    // transaction still waits for its reply, a tick does nothing and the
    // timers keep running.
    void serviceTimers();
    WindowTimers& timers() { return m_timers; }
    const WindowTimers& timers() const { return m_timers; }

    int axisCount() const { return m_axisCount; }
    // Set when the window must close (its first read failed).
    bool closeRequested() const { return m_closeRequested; }
    // Empty while polling runs; after a failed or refused poll the words over
    // the stale values ("not updated: no answer").
    const std::string& staleNote() const { return m_stale.text(); }

protected:
    virtual void onTimer(int id) = 0;
    // A tick that must not be skipped while the link is busy (a stop retry).
    virtual bool runsWhileBusy(int /*id*/) const { return false; }

    bool send(const std::string& command, std::string& reply, bool showTimeoutMessage);
    bool send(const std::string& command, bool showTimeoutMessage = true);
    // A poll's read: false when the link failed. A refused read (NAK) is no
    // value: `value` keeps the last answered one and the poll counts as refused.
    bool read(const std::string& command, std::string& value, bool showTimeoutMessage);
    // "IAR" as a decimal number, at most kMaxAxes (said once when the
    // controller reports more); nullopt when the read fails. `replyText`
    // receives the reply as it came.
    bool readAxisCount(std::string* replyText = nullptr);
    void requestClose() { m_closeRequested = true; }
    // A poll timer on its cadence takes up a changed update interval.
    void followInterval(int id);
    // Polling ended after a failure: note why over the values.
    void markStale() { m_stale.markFailed(m_link); }
    // "Interface TIMEOUT!" after a read that timed out; a lost or closed line
    // has been reported by the link itself, naming the device.
    void reportTimeout();
    // A poll's reads all came back: the values are fresh, unless the
    // controller refused some of them.
    void pollAnswered();
    static int decimal(const std::string& text);

    ControllerLink& m_link;
    AppState& m_state;
    Operator& m_op;
    WindowTimers m_timers;
    int m_axisCount = 0;

private:
    bool m_closeRequested = false;
    bool m_axisLimitSaid = false;
    bool m_refusedRead = false;
    StaleNote m_stale;
};

} // namespace quendal

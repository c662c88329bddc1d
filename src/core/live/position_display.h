#pragma once

#include "live/stale_note.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>

namespace quendal {

class ControllerLink;
class Operator;
class ProfileStore;
struct AppState;

// One recorded position, in whole axis units (counter value / axis factor).
struct TrackPoint {
    long x = 0;
    long y = 0;
    friend bool operator==(const TrackPoint&, const TrackPoint&) = default;
};

// The position display's logic: it reads the X and Y position counters on
// every poll and records the path the axes travel (at most 30001 points),
// with the divisors of its canvas stored as "ScaleX" / "ScaleY". It only
// ever reads from the controller.
class PositionDisplay {
public:
    static constexpr std::size_t kMaxPoints = 30001;
    static constexpr int kMaxAxes = 8;

    enum class PollResult {
        Skipped,   // a transfer owns the link
        Failed,    // the read failed ("Interface TIMEOUT!" shown); polling ends
        Refused,   // the controller refused the reads: no point, polling goes on
        Moved,     // a new point was recorded: repaint
        ToolTip,   // at rest after moving: refresh the tool tip once
        Unchanged, // nothing to do
    };

    PositionDisplay(ControllerLink& link, Operator& op, AppState& state, ProfileStore& settings)
        : m_link(link), m_operator(op), m_state(state), m_settings(settings) {}

    // Axis count, factors, divisors and the first position; false when the
    // window is to close.
    bool open();
    PollResult poll();
    // Forgets the path and starts it again at the current position.
    void clearView();
    // Applies and stores the divisor fields ("Set").
    void set(const std::string& fieldX, const std::string& fieldY);

    const std::deque<TrackPoint>& path() const { return m_path; }
    int axisCount() const { return m_axisCount; }
    double factor(int axis) const { return m_factors[static_cast<std::size_t>(axis)]; }
    long unitX() const { return m_unitX; }
    long unitY() const { return m_unitY; }
    const std::string& fieldX() const { return m_fieldX; }
    const std::string& fieldY() const { return m_fieldY; }
    std::string toolTip() const { return "X = " + m_replyX + ", Y = " + m_replyY; }
    // Empty while the positions update; else why not, over the path.
    const std::string& staleNote() const { return m_stale.text(); }

private:
    enum class Reading { Failed, Refused, Read };
    // A refused read (NAK) is no position: it gives no point.
    Reading readPosition(TrackPoint& point);
    bool readCounter(const char* command, std::string& reply, bool& refused);
    void reportTimeout();

    ControllerLink& m_link;
    Operator& m_operator;
    AppState& m_state;
    ProfileStore& m_settings;
    int m_axisCount = 0;
    std::array<double, kMaxAxes> m_factors{1, 1, 1, 1, 1, 1, 1, 1};
    std::string m_replyX;
    std::string m_replyY;
    std::deque<TrackPoint> m_path;
    bool m_changed = true;
    long m_unitX = 2000;
    long m_unitY = 1000;
    std::string m_fieldX;
    std::string m_fieldY;
    StaleNote m_stale;
    bool m_pollingEnded = false;
};

} // namespace quendal

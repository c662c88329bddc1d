/*
 * Keeps the position display's state between polls. open learns the axis count and per-axis
 * factors, restores the stored divisors and takes the first point. poll then reads the counters
 * through readPosition and appends each new position to a bounded path. Counter values are divided
 * by the axis factor and truncated to whole units before they are compared, so only a change of a
 * whole unit adds a point. A failed read ends polling and sets the stale note from the link; a NAK
 * marks it refused without ending polling.
 */
#include "live/position_display.h"

#include "app/app_state.h"
#include "app/operator.h"
#include "app/profile_store.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "motion/motion_controller_info.h"
#include "motion/number_format.h"

#include <algorithm>
#include <cmath>

namespace quendal {

namespace {

constexpr const char* kSection = "Settings";

// A factor of 0 is treated as 1. Non-finite results become 0, and the rest is clamped to ±1e15
// before the cast. Example: 12345 with factor 10 gives 1234.5, truncated to 1234; -7.9 with factor
// 1 gives -7.
long wholeUnits(double value, double factor) {
    const double units = std::trunc(value / (factor == 0.0 ? 1.0 : factor));
    return std::isfinite(units) ? static_cast<long>(std::clamp(units, -1e15, 1e15)) : 0;
}

} // namespace

bool PositionDisplay::open() {
    std::string reply;
    if (!m_link.SendCommand("IAR", reply, true)) {
        return false;
    }
    // The reported count is clamped to 0 … kMaxAxes. The loop stops at the first failed factor
    // read, so that axis and all later ones keep the default factor 1.
    m_axisCount = std::clamp(clampedInt(MotionControllerInfo::number(reply)), 0, kMaxAxes);
    for (int k = 1; k <= m_axisCount; ++k) {
        if (!m_link.SendCommand(std::to_string(k) + "P3R", reply, true)) {
            break;
        }
        m_factors[static_cast<std::size_t>(k - 1)] = MotionControllerInfo::number(reply);
    }
    // A missing profile key falls back to the default text, which is parsed the same way as a
    // stored value.
    const auto stored = [this](const char* key, const char* fallback) {
        return MotionControllerInfo::number(
            m_settings.readString(kSection, key).value_or(fallback));
    };
    // The stored value is in whole units and is multiplied back by the factor to give the field
    // text. Example: a stored 2000 with an X factor of 4 gives a field of 8000, and set divides
    // that back to 2000 units.
    m_fieldX = NumberFormat(2).format(stored("ScaleX", "2000") * m_factors[0]);
    m_fieldY = NumberFormat(2).format(stored("ScaleY", "1000") * m_factors[1]);
    set(m_fieldX, m_fieldY);
    TrackPoint first;
    const Reading reading = readPosition(first);
    if (reading == Reading::Failed) {
        return false;
    }
    // A refused first read still opens the window, with an empty path; only a failed read closes
    // it.
    m_path.clear();
    if (reading == Reading::Read) {
        m_path.push_back(first);
    }
    return true;
}

// A lost or closed line has been reported by the link itself, naming the device.
void PositionDisplay::reportTimeout() {
    if (m_link.lastFailure() == LinkFailure::Timeout)
        m_operator.message(tr(sid::InterfaceTimeout), MessageIcon::Error);
}

bool PositionDisplay::readCounter(const char* command, std::string& reply, bool& refused) {
    if (!m_link.SendCommand(command, reply, false)) {
        reportTimeout();
        m_stale.markFailed(m_link);
        return false;
    }
    // refused is only ever raised, so a NAK on X stays reported even when Y is acknowledged.
    refused = refused || m_link.lastStatus == static_cast<unsigned char>(ctl::NAK);
    return true;
}

PositionDisplay::Reading PositionDisplay::readPosition(TrackPoint& point) {
    std::string replyX;
    std::string replyY;
    bool refused = false;
    // Y is read only when there are at least two axes. A failure on either read returns before the
    // stored replies or the point are touched.
    if (!readCounter("XP20R", replyX, refused) ||
        (m_axisCount >= 2 && !readCounter("YP20R", replyY, refused))) {
        return Reading::Failed;
    }
    if (refused) {
        m_stale.markRefused();
        return Reading::Refused;
    }
    if (!m_pollingEnded) {
        m_stale.clear(); // after the end a Clear View does not make the path live
    }
    // Replies are kept only from fully answered reads, so the tool tip shows the last good values.
    // With one axis, m_replyY keeps its earlier text.
    m_replyX = replyX;
    point.x = wholeUnits(MotionControllerInfo::number(replyX), m_factors[0]);
    point.y = 0;
    if (m_axisCount >= 2) {
        m_replyY = replyY;
        point.y = wholeUnits(MotionControllerInfo::number(replyY), m_factors[1]);
    }
    return Reading::Read;
}

PositionDisplay::PollResult PositionDisplay::poll() {
    if (m_state.transferRunning) {
        return PollResult::Skipped;
    }
    TrackPoint point;
    switch (readPosition(point)) {
    case Reading::Failed:
        // m_pollingEnded stays set, so later good reads through clearView no longer clear the
        // stale note.
        m_pollingEnded = true;
        return PollResult::Failed;
    case Reading::Refused:
        return PollResult::Refused;
    case Reading::Read:
        break;
    }
    // A point is added only when it differs from the last one. At kMaxPoints the oldest point is
    // dropped first, so the path holds at most 30001 points.
    if (m_path.empty() || !(point == m_path.back())) {
        m_changed = true;
        if (m_path.size() >= kMaxPoints) {
            m_path.pop_front();
        }
        m_path.push_back(point);
        return PollResult::Moved;
    }
    // The first unchanged poll after a move returns ToolTip once; later ones return Unchanged.
    // m_changed starts true, so the first unchanged poll after open also gives ToolTip.
    if (m_changed) {
        m_changed = false;
        return PollResult::ToolTip;
    }
    return PollResult::Unchanged;
}

void PositionDisplay::clearView() {
    m_path.clear();
    TrackPoint point;
    // On a failed or refused read the path stays empty.
    if (readPosition(point) == Reading::Read) {
        m_path.push_back(point);
    }
}

void PositionDisplay::set(const std::string& fieldX, const std::string& fieldY) {
    m_fieldX = fieldX;
    m_fieldY = fieldY;
    // The fields hold counter values, which are turned into whole units by the axis factor. The
    // units are what is written to the profile, so the next open multiplies them by the factor
    // again.
    m_unitX = wholeUnits(MotionControllerInfo::number(fieldX), m_factors[0]);
    m_unitY = wholeUnits(MotionControllerInfo::number(fieldY), m_factors[1]);
    m_settings.writeString(kSection, "ScaleX",
                           NumberFormat(2).format(static_cast<double>(m_unitX)));
    m_settings.writeString(kSection, "ScaleY",
                           NumberFormat(2).format(static_cast<double>(m_unitY)));
}

} // namespace quendal

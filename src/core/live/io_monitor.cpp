/*
 * Polls a VKL controller on the window's Poll timer and keeps the raw replies that the lamps, bars
 * and boxes are drawn from. open reads the axis count and starts the timer at the link's interval.
 * Each tick runs pollOnce and keeps the cadence while polls succeed; a failed poll stops the
 * timer. A failed first read asks the window to close, while a later failure only marks the values
 * stale. An output click sends the command that flips that output's last polled state.
 */
#include "live/io_monitor.h"

#include "app/app_state.h"
#include "link/controller_link.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quendal {

IoMonitor::IoMonitor(ControllerLink& link, AppState& state, Operator& op)
    : LiveWindowLogic(link, state, op) {}

bool IoMonitor::open() {
    if (!readAxisCount()) {
        requestClose();
        return false;
    }
    m_timers.start(Poll, m_link.intervalMs);
    return true;
}

void IoMonitor::onTimer(int id) {
    if (id != Poll)
        return;
    // The timer keeps its cadence while the polls succeed.
    if (pollOnce())
        followInterval(Poll);
    else
        m_timers.stop(Poll);
}

bool IoMonitor::pollOnce() {
    // EG1R is the first read, so its failure closes the window; after it, a failure leaves the
    // window open with a stale note.
    if (!read("EG1R", m_inputs, true)) {
        requestClose();
        return false;
    }
    const auto stale = [this] {
        markStale();
        return false;
    };
    if (!read("AG1R", m_outputs, true) || !read("SUI", m_limits, true) ||
        !read("SB", m_statusReply, true))
        return stale();
    // The reply is reversed so that index k is bit k; m_latch is passed by reference and stays set
    // across polls.
    m_statusBits = LampRules::reversed(m_statusReply);
    m_statusLamps = LampRules::generalStatus(m_statusBits, m_latch);
    if (!read("AD1R", m_ad[0], true) || !read("XP22R", m_encoder[0], true))
        return stale();
    // The second axis is read only when at least two axes exist; otherwise m_ad[1] and
    // m_encoder[1] keep whatever they held.
    if (m_axisCount >= 2 && (!read("AD2R", m_ad[1], true) || !read("YP22R", m_encoder[1], true)))
        return stale();
    m_polled = true;
    pollAnswered();
    return true;
}

void IoMonitor::clickOutput(int k) {
    if (k < 0 || k >= kLamps)
        return;
    // The state comes from the last poll, not from the device. For example, with k = 2 on the
    // command is "A3R", and with it off it is "A3S".
    const bool on = LampRules::bit(m_outputs, k, Lamp::Yellow) != Lamp::Grey;
    send("A" + std::to_string(k + 1) + (on ? "R" : "S"), true);
}

std::pair<Lamp, Lamp> IoMonitor::limitLamps(int axis) const {
    // Axis characters start at index 2 of the "SUI" reply, so axis 0 (X) is character 2 and axis 1
    // (Y) is character 3.
    const std::size_t at = static_cast<std::size_t>(axis) + 2;
    if (axis >= m_axisCount || at >= m_limits.size())
        return {Lamp::Grey, Lamp::Grey};
    return LampRules::limitSwitch(m_limits[at]);
}

int IoMonitor::adPosition(int channel) const {
    return std::clamp(decimal(m_ad[channel]), 0, kAdRange);
}

std::string IoMonitor::adText(int channel) const {
    return m_volts ? volts(m_ad[channel]) : m_ad[channel];
}

std::string IoMonitor::volts(const std::string& reply) {
    // For example, "512" gives 512 / 1024 × 5 = 2.5 and the text "2.500".
    const float value = std::strtof(reply.c_str(), nullptr) * (1.0f / 1024.0f) * 5.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%0.3f", static_cast<double>(value));
    return text;
}

} // namespace quendal

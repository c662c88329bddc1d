/*
 * Drives the live logic's timers with a single single-shot Qt timer. Each tick services the due
 * timers, runs the window's callback and then re-arms for the earliest remaining deadline, or
 * stops if none is left.
 */
#include "live/live_ticker.h"

#include "live/live_window_logic.h"

#include <algorithm>
#include <chrono>

LiveTicker::LiveTicker(quendal::LiveWindowLogic& logic, std::function<void()> afterTick,
                       QObject* parent)
    : QObject(parent), m_logic(logic), m_afterTick(std::move(afterTick)) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LiveTicker::tick);
}

void LiveTicker::tick() {
    m_logic.serviceTimers();
    m_afterTick();
    reschedule();
}

void LiveTicker::reschedule() {
    const auto next = m_logic.timers().nextDeadline();
    if (!next) {
        m_timer.stop();
        return;
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
        *next - m_logic.timers().clock().now());
    // A deadline already past gives a wait of 0, so the tick runs on the next turn of the event
    // loop.
    m_timer.start(static_cast<int>(std::max<long long>(0, wait.count())));
}

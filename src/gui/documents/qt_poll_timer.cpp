/*
 * Adapts a QTimer to the core's PollTimer: each timeout calls the tick given at construction.
 */
#include "documents/qt_poll_timer.h"

namespace quendal::gui {

QtPollTimer::QtPollTimer(std::function<void()> tick) {
    QObject::connect(&m_timer, &QTimer::timeout, std::move(tick));
}

void QtPollTimer::start(int periodMs) {
    m_timer.start(periodMs);
}

void QtPollTimer::stop() {
    m_timer.stop();
}

} // namespace quendal::gui

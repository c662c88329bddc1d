#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace quendal {
class LiveWindowLogic;
}

// Runs a live window's timers: one single-shot timer set to the earliest
// deadline, then the window's refresh after each round.
class LiveTicker : public QObject {
    Q_OBJECT
public:
    LiveTicker(quendal::LiveWindowLogic& logic, std::function<void()> afterTick,
               QObject* parent = nullptr);
    // Call after anything that may have started or stopped a timer.
    void reschedule();

private:
    void tick();

    quendal::LiveWindowLogic& m_logic;
    std::function<void()> m_afterTick;
    QTimer m_timer;
};

#pragma once

#include "documents/run_control_view.h"

#include <QTimer>

#include <functional>

namespace quendal::gui {

// A window timer for the core's pollers: a repeating QTimer that calls `tick`.
class QtPollTimer final : public PollTimer {
public:
    explicit QtPollTimer(std::function<void()> tick);

    void start(int periodMs) override;
    void stop() override;
    bool active() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace quendal::gui

#pragma once

#include "app/app_state.h"
#include "documents/run_control_view.h"

#include <array>
#include <string>

namespace quendal {

class ControllerLink;
class Operator;

// Up to ten controller queries read while a program runs under control,
// periodically or whenever the program stops at a pause, step or breakpoint.
class VariableWatch {
public:
    static constexpr int kRows = 10;

    struct Row {
        std::string query;
        std::string value;
        std::string status; // "<ACK>" or "<NAK>"
    };

    VariableWatch(ControllerLink& link, Operator& op, AppState& state, PollTimer& timer);

    std::array<Row, kRows> rows;

    // One pass over the rows; false when the link failed (periodic reading stops).
    bool readValues();

    bool periodic() const { return m_periodic; }
    void choosePeriodic();
    void chooseBreakpoint();
    // The window became active.
    void activated();
    // Timer tick: reads while a program runs and no transfer holds the link.
    void tick();
    // The editor reports a pause, a single step or a breakpoint.
    void programStopped() { readValues(); }
    void close();

    // "Periodic \r\n(250 ms)"
    static std::string periodicLabel(int intervalMs);

private:
    ControllerLink& m_link;
    Operator& m_op;
    AppState& m_state;
    PollTimer& m_timer;
    bool m_periodic = true;
};

} // namespace quendal

#pragma once

#include <vector>

namespace quendal {

// What program run control needs from the editor whose program it runs.
class RunControlView {
public:
    virtual ~RunControlView() = default;

    // Identity of the editor's window, kept as the running frame.
    virtual const void* frame() const = 0;
    // Number of program rows (row 1 is the first program line).
    virtual int lastRow() const = 0;
    // Rows whose number cell carries a breakpoint, ascending.
    virtual std::vector<int> breakpointRows() const = 0;
    virtual void clearBreakpoints() = 0;
    // Colours the program cell of `row` red and makes it visible.
    virtual void markErrorLine(int row) = 0;
    // Focuses cell (row, 1) and shows the command that starts at the 1-based
    // character `position` selected, without opening the cell for editing.
    virtual void showPosition(int row, int position) = 0;
    virtual void endInPlaceEdit() = 0;
    virtual void activate() = 0;
    virtual void refreshCommandStates() = 0;
    // Tells the variables window to read its values once.
    virtual void notifyVariableWatch() = 0;
};

// The polling timer of run control.
class PollTimer {
public:
    virtual ~PollTimer() = default;
    virtual void start(int periodMs) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

} // namespace quendal

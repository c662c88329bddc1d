#pragma once

#include "app/clock.h"
#include "sim_state.h"

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quendal::sim {

// A stored program executing on a simulated controller: one line per
// `lineTime` on the bus clock, stopping at breakpoints, after a single step,
// at the end, at the line told to raise a programming error, and when the
// power stage fails. Time only moves when the controller hears a command:
// advance() catches up with the lines that became due meanwhile.
class ProgramRun : public SimState {
public:
    enum class State { Stopped, Running, Paused };

    // Settings (from tests or quendal-sim options).
    std::chrono::milliseconds lineTime{10};
    int errorLine = 0; // executing this line raises a programming error; 0: none
    std::optional<std::chrono::milliseconds> powerStageErrorAfter; // from the start of a run

    // Loads a program and starts it at line 1 (`stepping`: waits there, paused).
    void start(const std::string& name, const std::vector<std::string>& lines,
               Clock::time_point now, bool stepping);
    void advance(Clock::time_point now);
    void pause();
    void step(Clock::time_point now);
    void resume(Clock::time_point now);
    void stop();
    // "ST": stopped, error flags cleared.
    void clearErrors();
    void raisePowerStageError();

    std::set<int> breakpoints;

    State state() const { return m_state; }
    int line() const { return m_line; }
    // 1-based position of the current line's command (its first non-blank character).
    int position() const;
    const std::string& programName() const { return m_name; }
    int errorAtLine() const { return m_errorAtLine; }
    int errorPosition() const { return m_errorPosition; }
    bool powerStageError() const { return m_powerStageError; }
    // Lines executed since the last start, in order.
    const std::vector<int>& executed() const { return m_executed; }
    // Axis positions moved by the executed lines: "XP20S" v / "YP20S" v set
    // a position, "X" d and "Y" d move by d, "KR" r " KS" a " KW" s along an
    // arc of radius r from angle a through s degrees. Other commands leave them.
    double x = 0;
    double y = 0;

    // "SWR": "2" held (paused, at a step or breakpoint), "1" while a single step is
    // carried out, "0" otherwise (running freely or stopped).
    std::string runStateText() const;
    // "SB": eight characters; index 3 programming error, 4 power stage error, 7 program active.
    std::string statusText() const;

    void reset() override { stop(); }

private:
    void executeLine();
    void moveAxes(const std::string& line);
    static int firstCommandPosition(const std::string& text);

    State m_state = State::Stopped;
    std::string m_name;
    std::vector<std::string> m_lines;
    int m_line = 0;
    bool m_stopAfterLine = false;
    Clock::time_point m_nextLineDue{};
    std::optional<Clock::time_point> m_powerStageDue;
    int m_errorAtLine = 0;
    int m_errorPosition = 0;
    bool m_powerStageError = false;
    std::vector<int> m_executed;
};

} // namespace quendal::sim

/*
 * Simulates running a stored program against a clock that the caller supplies. start() loads the
 * lines, and each advance(now) runs every line whose due time has passed, one per lineTime, moving
 * x and y by the words of each line. pause, step, resume and stop move between Stopped, Running
 * and Paused. An error line or a timed power stage error stops the run and shows up in statusText.
 * Nothing runs until advance is called.
 */
#include "program_run.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <optional>
#include <sstream>

namespace quendal::sim {

void ProgramRun::start(const std::string& name, const std::vector<std::string>& lines,
                       Clock::time_point now, bool stepping) {
    m_name = name;
    m_lines = lines;
    m_line = 1;
    m_executed.clear();
    m_stopAfterLine = false;
    m_errorAtLine = 0;
    m_errorPosition = 0;
    m_powerStageDue.reset();
    // A power stage error, when configured, falls due at a fixed time after the start.
    if (powerStageErrorAfter)
        m_powerStageDue = now + *powerStageErrorAfter;
    if (m_lines.empty()) {
        m_state = State::Stopped;
        return;
    }
    m_nextLineDue = now + lineTime;
    m_state = stepping || breakpoints.count(1) ? State::Paused : State::Running;
}

void ProgramRun::advance(Clock::time_point now) {
    while (m_state == State::Running) {
        if (m_powerStageDue && *m_powerStageDue <= std::min(now, m_nextLineDue)) {
            raisePowerStageError();
            return;
        }
        if (m_nextLineDue > now)
            return;
        executeLine();
        // Adding to the due time, instead of to now, keeps the pace when advance is called late: a
        // call at 3.5 lineTimes runs three lines at once.
        m_nextLineDue += lineTime;
    }
}

void ProgramRun::executeLine() {
    // errorLine stops the run before that line executes, and records the line and the column of
    // its first command.
    if (m_line == errorLine) {
        m_errorAtLine = m_line;
        m_errorPosition = position();
        m_state = State::Stopped;
        return;
    }
    m_executed.push_back(m_line);
    moveAxes(m_lines[static_cast<std::size_t>(m_line) - 1]);
    // After the last line the run stops, and m_line stays on that line.
    if (static_cast<std::size_t>(m_line) >= m_lines.size()) {
        m_state = State::Stopped;
        return;
    }
    ++m_line;
    // Breakpoints are checked on the line about to run. The flag set by step pauses the run after
    // exactly one line.
    if (m_stopAfterLine || breakpoints.count(m_line)) {
        m_stopAfterLine = false;
        m_state = State::Paused;
    }
}

void ProgramRun::moveAxes(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    auto number = [](const std::string& text, double& value) {
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        return !text.empty() && end == text.c_str() + text.size();
    };
    double value = 0;
    std::optional<double> radius, startAngle, sector; // an arc: "KR" r " KS" a " KW" s
    while (words >> word) {
        // A word that does not parse completely, such as "X5mm", is ignored. "XP20S" sets x
        // absolutely, and a bare "X" word adds to it.
        if (word.starts_with("KR") && number(word.substr(2), value))
            radius = value;
        else if (word.starts_with("KS") && number(word.substr(2), value))
            startAngle = value;
        else if (word.starts_with("KW") && number(word.substr(2), value))
            sector = value;
        else if (word.starts_with("XP20S") && number(word.substr(5), value))
            x = value;
        else if (word.starts_with("YP20S") && number(word.substr(5), value))
            y = value;
        else if (word.starts_with('X') && number(word.substr(1), value))
            x += value;
        else if (word.starts_with('Y') && number(word.substr(1), value))
            y += value;
    }
    // The arc moves by the difference between its end point and its start point: r=10, a=0 and
    // s=90 give x += -10 and y += 10. It is applied only when all three words are present, after
    // the other moves on the line.
    if (radius && startAngle && sector) {
        const double a = *startAngle * M_PI / 180.0;
        const double b = (*startAngle + *sector) * M_PI / 180.0;
        x += *radius * (std::cos(b) - std::cos(a));
        y += *radius * (std::sin(b) - std::sin(a));
    }
}

void ProgramRun::pause() {
    if (m_state == State::Running) {
        m_state = State::Paused;
        m_stopAfterLine = false;
    }
}

void ProgramRun::step(Clock::time_point now) {
    if (m_state != State::Paused)
        return;
    m_stopAfterLine = true;
    // The next line falls due one full lineTime after the step.
    m_nextLineDue = now + lineTime;
    m_state = State::Running;
}

void ProgramRun::resume(Clock::time_point now) {
    if (m_state != State::Paused)
        return;
    m_stopAfterLine = false;
    m_nextLineDue = now + lineTime;
    m_state = State::Running;
}

void ProgramRun::stop() {
    m_state = State::Stopped;
    m_stopAfterLine = false;
    m_powerStageDue.reset();
}

void ProgramRun::clearErrors() {
    // Clearing the errors also stops the run.
    stop();
    m_errorAtLine = 0;
    m_errorPosition = 0;
    m_powerStageError = false;
}

void ProgramRun::raisePowerStageError() {
    m_powerStageError = true;
    stop();
}

int ProgramRun::position() const {
    if (m_line < 1 || static_cast<std::size_t>(m_line) > m_lines.size())
        return 1;
    return firstCommandPosition(m_lines[static_cast<std::size_t>(m_line) - 1]);
}

int ProgramRun::firstCommandPosition(const std::string& text) {
    const std::size_t at = text.find_first_not_of(' ');
    // "  X5" gives 3, and a blank line gives 1.
    return at == std::string::npos ? 1 : static_cast<int>(at) + 1;
}

std::string ProgramRun::runStateText() const {
    switch (m_state) {
    case State::Stopped:
        return "0";
    case State::Running:
        // Only a single step in progress reads as "1"; a program running
        // freely is not in step mode, so "SWA" is what pauses it.
        return m_stopAfterLine ? "1" : "0";
    case State::Paused:
        break;
    }
    return "2";
}

std::string ProgramRun::statusText() const {
    // Eight digits: digit 3 marks an error line, digit 4 a power stage error, and digit 7 a run
    // that is not stopped. A run with no error gives "00000001".
    std::string status(8, '0');
    status[3] = m_errorAtLine != 0 ? '1' : '0';
    status[4] = m_powerStageError ? '1' : '0';
    status[7] = m_state != State::Stopped ? '1' : '0';
    return status;
}

} // namespace quendal::sim

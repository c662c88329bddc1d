/*
 * Implements a Transport on one line of a SimBus: write() hands the program's bytes to the bus on
 * that line, and read() collects the reply bytes whose scheduled time has passed on the injected
 * clock, waiting at most once when none are due. purgeInput() and takeDue() touch the line's
 * output under the bus lock, and waitFor() also holds it while it asks for the next due time.
 */
#include "sim_transport.h"

#include "sim_bus.h"

#include <algorithm>
#include <thread>

namespace quendal::sim {

SimTransport::SimTransport(SimBus& bus, const Clock& clock)
    : m_bus(bus), m_clock(clock), m_line(bus.newLine()) {}

// Like a tty whose other end hung up, a dropped line refuses the purge.
bool SimTransport::purgeInput() {
    auto lock = m_bus.lock();
    if (m_line.output.closed()) {
        m_error = "the simulated line was closed";
        return false;
    }
    m_line.output.dropDue(m_clock.now());
    return true;
}

bool SimTransport::write(std::string_view bytes) {
    if (m_line.output.closed()) {
        m_error = "the simulated line was closed";
        return false;
    }
    m_bus.receive(m_line, bytes, m_clock.now());
    return true;
}

std::size_t SimTransport::takeDue(std::string& out) {
    auto lock = m_bus.lock();
    const std::string due = m_line.output.takeDue(m_clock.now());
    out += due;
    return due.size();
}

void SimTransport::waitFor(std::chrono::milliseconds wait) {
    if (m_idle) {
        m_idle(wait);
        return;
    }
    auto until = m_clock.now() + wait;
    {
        auto lock = m_bus.lock();
        // The wait ends early at the next scheduled byte. A reply due in 5 ms under a 300 ms wait
        // is read after about 5 ms, not 300.
        if (const auto next = m_line.output.nextDue())
            until = std::min(until, *next);
    }
    const auto pause = until - m_clock.now();
    if (pause > Clock::duration::zero())
        std::this_thread::sleep_for(pause);
}

Transport::ReadResult SimTransport::read(std::string& out, std::chrono::milliseconds wait) {
    ReadResult result;
    result.count = takeDue(out);
    // A closed line is not waited on, so a read after the drop returns at once.
    if (result.count == 0 && !m_line.output.closed()) {
        waitFor(wait);
        result.count = takeDue(out);
    }
    // Bytes queued before the close are still handed over first; only an empty read on a closed
    // line counts as lost.
    if (result.count == 0 && m_line.output.closed()) {
        m_error = "the simulated line was closed";
        result.lost = true;
    }
    return result;
}

} // namespace quendal::sim

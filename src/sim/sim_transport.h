#pragma once

#include "app/clock.h"
#include "link/transport.h"
#include "sim_line.h"

#include <functional>

namespace quendal::sim {

class SimBus;

// A Transport wired straight to a SimBus, for fast tests of the program's
// procedures without a pseudo-terminal. Reply bytes become readable at the
// time the bus scheduled them on the injected clock; when nothing is due,
// read() hands its wait to the idle callback (a test advances its manual
// clock there) or, without one, sleeps until the next byte or the wait ends.
class SimTransport final : public Transport {
public:
    using IdleCallback = std::function<void(std::chrono::milliseconds wait)>;

    explicit SimTransport(SimBus& bus, const Clock& clock = SteadyClock::instance());

    void setIdleCallback(IdleCallback idle) { m_idle = std::move(idle); }
    // The rate the program's end of the line is set to (none: always heard).
    void setClientRate(std::optional<int> baud) { m_line.clientRate = baud; }

    bool purgeInput() override;
    bool write(std::string_view bytes) override;
    ReadResult read(std::string& out, std::chrono::milliseconds wait) override;
    std::string name() const override { return "simulated controller"; }
    std::string errorText() const override { return m_error; }

private:
    std::size_t takeDue(std::string& out);
    void waitFor(std::chrono::milliseconds wait);

    SimBus& m_bus;
    const Clock& m_clock;
    SimLine m_line;
    IdleCallback m_idle;
    std::string m_error;
};

} // namespace quendal::sim

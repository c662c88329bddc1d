/*
 * Inline helpers for simulator tests. frame() wraps a body in STX and ETX and adds CR LF for every
 * family except VKL. roundTrip() feeds bytes to a bus through a SimTransport whose waits advance a
 * manual clock, then reads up to 50 times until the reply is complete.
 */
#pragma once

#include "link/command_frame.h"
#include "link/control_bytes.h"
#include "manual_clock.h"
#include "sim_bus.h"
#include "sim_transport.h"

#include <string>

namespace quendal::sim::test {

inline std::string frame(std::string_view body, ControllerType type) {
    std::string f(1, ctl::STX);
    f += body;
    f += ctl::ETX;
    if (type != ControllerType::Vkl) {
        f += ctl::CR;
        f += ctl::LF;
    }
    return f;
}

// Sends raw bytes to the bus and returns everything it answers at once.
inline std::string roundTrip(SimBus& bus, std::string_view bytes) {
    quendal::test::ManualClock clock;
    SimTransport transport(bus, clock);
    transport.setIdleCallback([&](std::chrono::milliseconds wait) { clock.advance(wait); });
    transport.write(bytes);
    std::string out;
    for (int i = 0; i < 50 && !ReplyComplete(out, bus.dialect()); ++i)
        transport.read(out, std::chrono::milliseconds(100));
    return out;
}

} // namespace quendal::sim::test

#pragma once

#include "sim_bus.h"

#include <memory>
#include <optional>

namespace quendal::test {

// Makes the simulated controller fall silent when it hears its `nth` program
// announcement ("QP<name> S<lines>"), as a controller unplugged while the
// programs kept on a deletion go back to it. Call with the bus locked.
inline void fallSilentAtProgramAnnouncement(sim::SimBus& bus, int nth) {
    auto heard = std::make_shared<int>(0);
    bus.commands().addInterceptor(
        [&bus, nth, heard](const sim::SimCommand& cmd) -> std::optional<sim::SimReply> {
            if (cmd.text.starts_with("QP") && cmd.text.find(" S") != std::string_view::npos &&
                ++*heard == nth) {
                auto misbehaviour = bus.misbehaviour();
                misbehaviour.neverAnswer = true;
                bus.setMisbehaviour(misbehaviour);
            }
            return std::nullopt;
        });
}

} // namespace quendal::test

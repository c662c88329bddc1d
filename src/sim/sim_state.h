#pragma once

namespace quendal::sim {

// State that a command family keeps per simulated controller (program memory,
// parameters, registers, ...). A controller reset ("CR") calls reset() on
// every state; what survives a reset simply leaves reset() alone.
class SimState {
public:
    virtual ~SimState() = default;
    virtual void reset() {}
};

} // namespace quendal::sim

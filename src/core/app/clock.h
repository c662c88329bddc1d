#pragma once

#include <chrono>

namespace quendal {

// Time source for time-outs and polling periods, injectable so tests need not sleep.
class Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    using duration = std::chrono::steady_clock::duration;

    virtual ~Clock() = default;
    virtual time_point now() const = 0;
};

class SteadyClock final : public Clock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
    static SteadyClock& instance();
};

} // namespace quendal

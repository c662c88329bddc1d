/*
 * Provides one process-wide steady clock, built on first call by a function-local static.
 */
#include "app/clock.h"

namespace quendal {

SteadyClock& SteadyClock::instance() {
    static SteadyClock clock;
    return clock;
}

} // namespace quendal

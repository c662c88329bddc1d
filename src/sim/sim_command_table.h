#pragma once

#include "app/clock.h"
#include "sim_reply.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::sim {

class SimBus;
class SimController;

// One command as a handler sees it.
struct SimCommand {
    SimController& controller;
    SimBus& bus;
    std::string_view text;     // the whole command text, address and checksum removed
    std::string_view argument; // what follows the registered prefix (empty for exact commands)
    Clock::time_point now{};   // when the frame arrived, on the bus's clock
};

// The commands a simulated controller understands. Each command family
// registers its handlers here (see CommandFamilies); lookup tries exact texts
// first, then the longest matching prefix, then patterns in registration order.
// Interceptors come before all of them: a family that expects raw data after
// a command (a program upload) takes the next frames whatever they contain.
class SimCommandTable {
public:
    using Handler = std::function<SimReply(const SimCommand&)>;
    using Pattern = std::function<bool(std::string_view)>;
    // Answers the command, or declines with nullopt.
    using Interceptor = std::function<std::optional<SimReply>(const SimCommand&)>;

    void addExact(std::string text, Handler handler);
    void addPrefix(std::string prefix, Handler handler);
    void addPattern(Pattern matches, Handler handler);
    void addInterceptor(Interceptor interceptor);

    // The reply of the command; NAK for a command no family knows.
    SimReply dispatch(SimController& controller, SimBus& bus, std::string_view text,
                      Clock::time_point now = {}) const;

private:
    struct Entry {
        enum class Kind { Exact, Prefix, Pattern } kind;
        std::string key;
        Pattern matches;
        Handler handler;
    };
    const Entry* find(std::string_view text) const;

    std::vector<Entry> m_entries;
    std::vector<Interceptor> m_interceptors;
};

} // namespace quendal::sim

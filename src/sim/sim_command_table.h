#pragma once

#include "sim_reply.h"

#include <functional>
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
};

// The commands a simulated controller understands. Each command family
// registers its handlers here (see CommandFamilies); lookup tries exact texts
// first, then the longest matching prefix, then patterns in registration order.
class SimCommandTable {
public:
    using Handler = std::function<SimReply(const SimCommand&)>;
    using Pattern = std::function<bool(std::string_view)>;

    void addExact(std::string text, Handler handler);
    void addPrefix(std::string prefix, Handler handler);
    void addPattern(Pattern matches, Handler handler);

    // The reply of the command; NAK for a command no family knows.
    SimReply dispatch(SimController& controller, SimBus& bus, std::string_view text) const;

private:
    struct Entry {
        enum class Kind { Exact, Prefix, Pattern } kind;
        std::string key;
        Pattern matches;
        Handler handler;
    };
    const Entry* find(std::string_view text) const;

    std::vector<Entry> m_entries;
};

} // namespace quendal::sim

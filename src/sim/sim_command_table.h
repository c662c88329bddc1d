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
// What a raw receiver makes of the bytes waiting on a line.
struct SimRawResult {
    enum class Kind {
        Pass, // the first `count` bytes are not the receiver's: on to the frame splitter
        Wait, // the bytes may begin a record: wait for more
        Take, // the first `count` bytes are one record, answered by `reply`
    } kind = Kind::Pass;
    std::size_t count = 0;
    std::optional<std::string> reply; // nothing: the record is not answered
};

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

    // Boot commands: frames that carry a checksum whatever the controller's
    // checksum mode; a wrong checksum is answered by `refuse`.
    void addBootPrefix(std::string prefix, Handler handler);
    bool isBootCommand(std::string_view text) const;

    // Bytes outside the command frames (a firmware loader's records) are
    // offered to the raw receiver first, when a family installed one.
    using RawReceiver = std::function<SimRawResult(SimController& controller, SimBus& bus,
                                                   std::string_view pending,
                                                   Clock::time_point now)>;
    void setRawReceiver(RawReceiver receiver) { m_rawReceiver = std::move(receiver); }
    const RawReceiver& rawReceiver() const { return m_rawReceiver; }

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
    std::vector<std::string> m_bootPrefixes;
    RawReceiver m_rawReceiver;
};

} // namespace quendal::sim

/*
 * Keeps every registered handler in one entry list and resolves a command text against it, after
 * offering the text to each interceptor in turn.
 */
#include "sim_command_table.h"

namespace quendal::sim {

void SimCommandTable::addExact(std::string text, Handler handler) {
    m_entries.push_back({Entry::Kind::Exact, std::move(text), {}, std::move(handler)});
}

void SimCommandTable::addPrefix(std::string prefix, Handler handler) {
    m_entries.push_back({Entry::Kind::Prefix, std::move(prefix), {}, std::move(handler)});
}

void SimCommandTable::addPattern(Pattern matches, Handler handler) {
    m_entries.push_back({Entry::Kind::Pattern, {}, std::move(matches), std::move(handler)});
}

void SimCommandTable::addInterceptor(Interceptor interceptor) {
    m_interceptors.push_back(std::move(interceptor));
}

// The prefix is also added as an ordinary entry so dispatch finds its handler; m_bootPrefixes only
// serves isBootCommand.
void SimCommandTable::addBootPrefix(std::string prefix, Handler handler) {
    m_bootPrefixes.push_back(prefix);
    addPrefix(std::move(prefix), std::move(handler));
}

bool SimCommandTable::isBootCommand(std::string_view text) const {
    for (const std::string& prefix : m_bootPrefixes)
        if (text.starts_with(prefix))
            return true;
    return false;
}

// An exact match wins whatever the registration order. Among prefixes the longest wins: with "SW"
// and "SWBS" both registered, "SWBS3" picks "SWBS"; on equal length the earlier entry stays, as
// the comparison is strict.
const SimCommandTable::Entry* SimCommandTable::find(std::string_view text) const {
    for (const Entry& e : m_entries)
        if (e.kind == Entry::Kind::Exact && e.key == text)
            return &e;
    const Entry* best = nullptr;
    for (const Entry& e : m_entries)
        if (e.kind == Entry::Kind::Prefix && text.starts_with(e.key) &&
            (!best || e.key.size() > best->key.size()))
            best = &e;
    if (best)
        return best;
    for (const Entry& e : m_entries)
        if (e.kind == Entry::Kind::Pattern && e.matches(text))
            return &e;
    return nullptr;
}

SimReply SimCommandTable::dispatch(SimController& controller, SimBus& bus, std::string_view text,
                                   Clock::time_point now) const {
    // Interceptors run in registration order, see an empty argument, and the first one that
    // answers ends the dispatch.
    for (const Interceptor& intercept : m_interceptors)
        if (auto reply = intercept(SimCommand{controller, bus, text, {}, now}))
            return std::move(*reply);
    const Entry* entry = find(text);
    if (!entry)
        return SimReply::nak();
    // Only prefix entries get an argument: "SWBS12" found through "SWBS" gives "12"; exact and
    // pattern entries get an empty one.
    const std::string_view argument =
        entry->kind == Entry::Kind::Prefix ? text.substr(entry->key.size()) : std::string_view{};
    return entry->handler(SimCommand{controller, bus, text, argument, now});
}

} // namespace quendal::sim

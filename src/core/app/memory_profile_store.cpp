/*
 * Keeps settings in a map keyed by the section and key pair, and counts the writes made to it.
 */
#include "app/memory_profile_store.h"

namespace quendal {

std::optional<std::string> MemoryProfileStore::readString(std::string_view section,
                                                          std::string_view key) const {
    const auto it = m_values.find(std::make_pair(std::string(section), std::string(key)));
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void MemoryProfileStore::writeString(std::string_view section, std::string_view key,
                                     const std::string& value) {
    m_values[std::make_pair(std::string(section), std::string(key))] = value;
    // Each call counts, including one that stores the value already held, so writes() tallies
    // calls, not changes.
    ++m_writes;
}

bool MemoryProfileStore::contains(std::string_view section, std::string_view key) const {
    return readString(section, key).has_value();
}

} // namespace quendal

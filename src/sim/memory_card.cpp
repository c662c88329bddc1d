/*
 * Keeps the card's objects in a vector in directory order; find, put and erase match on kind and
 * name together, so a program and a register set may share a name.
 */
#include "memory_card.h"

#include <algorithm>

namespace quendal::sim {

const CardObject* MemoryCard::find(char kind, const std::string& name) const {
    const auto found = std::find_if(m_objects.begin(), m_objects.end(), [&](const CardObject& o) {
        return o.kind == kind && o.name == name;
    });
    return found == m_objects.end() ? nullptr : &*found;
}

// A replaced object keeps its place in the directory, and a new one goes to the end; put checks no
// capacity, so callers test full() first.
void MemoryCard::put(char kind, const std::string& name, std::vector<std::string> data) {
    for (CardObject& object : m_objects)
        if (object.kind == kind && object.name == name) {
            object.data = std::move(data);
            return;
        }
    m_objects.push_back({kind, name, std::move(data)});
}

bool MemoryCard::erase(char kind, const std::string& name) {
    const auto before = m_objects.size();
    std::erase_if(m_objects, [&](const CardObject& o) { return o.kind == kind && o.name == name; });
    return m_objects.size() != before;
}

// Formatting also resets the status to ready; SM answers busy until now plus formatTime.
void MemoryCard::format(Clock::time_point now) {
    m_objects.clear();
    m_busyUntil = now + formatTime;
    status = kReady;
}

} // namespace quendal::sim

#pragma once

#include "app/clock.h"
#include "sim_state.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace quendal::sim {

// One object on the card: kind 'P' (program lines), 'A' (parameter values,
// axis by axis) or 'R' (register values), and its name.
struct CardObject {
    char kind = 'P';
    std::string name;
    std::vector<std::string> data;
};

// The NornCard of a simulated PRQ-alpha controller: its objects in directory
// order, whether a card is inserted, how many objects it takes, and the
// busy time after a save and a format. The card status ("SM") is one of the
// codes below. The card keeps its contents over a controller reset.
class MemoryCard : public SimState {
public:
    static constexpr std::size_t kDefaultCapacity = 32;
    static constexpr std::size_t kNameLength = 6;

    // Card status codes answered to "SM".
    static constexpr const char* kReady = "0";
    static constexpr const char* kNoCard = "1";
    static constexpr const char* kNothingToSave = "2";
    static constexpr const char* kCardFull = "3";
    static constexpr const char* kNameExists = "5";
    static constexpr const char* kNotOnCard = "6";
    static constexpr const char* kBusy = "A";

    bool present = true;
    std::size_t capacity = kDefaultCapacity;
    Clock::duration busyAfterSave = std::chrono::milliseconds(100);
    Clock::duration formatTime = std::chrono::milliseconds(1000);

    const std::vector<CardObject>& objects() const { return m_objects; }
    const CardObject* find(char kind, const std::string& name) const;
    // Stores an object; one of the same kind and name is replaced in place.
    void put(char kind, const std::string& name, std::vector<std::string> data);
    bool erase(char kind, const std::string& name);
    bool full() const { return m_objects.size() >= capacity; }

    // Empties the card; it stays busy for formatTime from `now`.
    void format(Clock::time_point now);
    void keepBusy(Clock::time_point until) { m_busyUntil = until; }
    bool busy(Clock::time_point now) const { return now < m_busyUntil; }

    // The status "SM" reports when the card is not busy.
    std::string status = kReady;

private:
    std::vector<CardObject> m_objects;
    Clock::time_point m_busyUntil{};
};

} // namespace quendal::sim

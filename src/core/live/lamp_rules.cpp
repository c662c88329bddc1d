/*
 * Maps the controller's state strings and status words to lamp colours. bit and the per-bit colour
 * tables give the general and extended status lamps, limitSwitch reads one "SUI" character, and
 * reversed puts the "SB" reply into bit order before generalStatus uses it.
 */
#include "live/lamp_rules.h"

namespace quendal {

namespace {
// Colour of each general status bit when it is set; index 4, the programming error, is red.
constexpr std::array<Lamp, LampRules::kGeneralStatusBits> kGeneralOn = {
    Lamp::Green, Lamp::Yellow, Lamp::Red,    Lamp::Red,
    Lamp::Red,   Lamp::Green,  Lamp::Yellow, Lamp::Green};
constexpr std::array<Lamp, LampRules::kExtendedStatusBits> kExtendedOn = {
    Lamp::Red, Lamp::Red, Lamp::Red, Lamp::Green, Lamp::Red,
    Lamp::Red, Lamp::Red, Lamp::Red, Lamp::Green, Lamp::Green};
} // namespace

Lamp LampRules::bit(std::string_view state, std::size_t index, Lamp on) {
    // A short reply greys the lamps past its end instead of reading out of range.
    return index < state.size() && state[index] == '1' ? on : Lamp::Grey;
}

std::pair<Lamp, Lamp> LampRules::limitSwitch(char state) {
    // Plus lamp first: '+' gives red plus and green minus, '2' gives both red, and any other
    // character greys both.
    switch (state) {
    case '2':
        return {Lamp::Red, Lamp::Red};
    case '+':
        return {Lamp::Red, Lamp::Green};
    case '-':
        return {Lamp::Green, Lamp::Red};
    case '0':
        return {Lamp::Green, Lamp::Green};
    default:
        return {Lamp::Grey, Lamp::Grey};
    }
}

std::string LampRules::reversed(std::string_view reply) {
    return std::string(reply.rbegin(), reply.rend());
}

std::array<Lamp, LampRules::kGeneralStatusBits>
LampRules::generalStatus(std::string_view reversedBits, bool& programmingErrorLatch) {
    std::array<Lamp, kGeneralStatusBits> lamps{};
    for (std::size_t k = 0; k < kGeneralStatusBits; ++k)
        lamps[k] = bit(reversedBits, k, kGeneralOn[k]);
    // Once the bit has shown red, the flag stays set, so later polls keep the lamp red even after
    // the bit clears, until the caller resets the flag.
    if (lamps[kProgrammingErrorBit] == Lamp::Red || programmingErrorLatch) {
        lamps[kProgrammingErrorBit] = Lamp::Red;
        programmingErrorLatch = true;
    }
    return lamps;
}

std::array<Lamp, LampRules::kExtendedStatusBits> LampRules::extendedStatus(unsigned word) {
    std::array<Lamp, kExtendedStatusBits> lamps{};
    for (std::size_t k = 0; k < kExtendedStatusBits; ++k)
        lamps[k] = (word >> k) & 1u ? kExtendedOn[k] : Lamp::Grey;
    return lamps;
}

} // namespace quendal

/*
 * Turns the "PWR" reply into an enabled flag and protection bits, and derives the four lamps from
 * them. It also converts between those bits and comma-separated area names through one table. That
 * table's order fixes the order of every name list produced.
 */
#include "live/password_state.h"

namespace quendal {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::pair<PasswordState::Area, std::string_view> kAreaNames[] = {
    {PasswordState::Programs, "programs"},
    {PasswordState::Parameters, "parameters"},
    {PasswordState::Registers, "registers"}};

} // namespace

std::optional<PasswordState> PasswordState::parse(std::string_view reply) {
    if (reply.empty() || !digit(reply.front()) || !digit(reply.back()))
        return std::nullopt;
    // For example, "1x5" gives enabled with protection 5. A first character of '0' means not
    // enabled, and the last digit is taken as is, 0 … 9.
    return PasswordState{reply.front() != '0', reply.back() - '0'};
}

std::array<Lamp, 4> PasswordState::lamps() const {
    if (enabled)
        return {Lamp::Green, Lamp::Green, Lamp::Green, Lamp::Green};
    const auto area = [this](Area a) { return isProtected(a) ? Lamp::Red : Lamp::Green; };
    return {Lamp::Grey, area(Programs), area(Parameters), area(Registers)};
}

int PasswordState::protectionOf(bool programsFree, bool parametersFree, bool registersFree) {
    // Each unticked area adds its bit: programs free and the others not gives 2 + 4 = 6.
    return (programsFree ? 0 : Programs) + (parametersFree ? 0 : Parameters) +
           (registersFree ? 0 : Registers);
}

} // namespace quendal

namespace quendal {

std::optional<int> PasswordState::areasOf(std::string_view list) {
    // Only the exact word "none" means 0. Items must match a table name exactly, so "programs,
    // registers" (with a space), an empty string or a trailing comma give nullopt; a repeated name
    // is ORed in again without effect.
    if (list == "none")
        return 0;
    int bits = 0;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        int bit = 0;
        for (const auto& [area, name] : kAreaNames)
            if (item == name)
                bit = area;
        if (bit == 0)
            return std::nullopt;
        bits |= bit;
        if (comma == std::string_view::npos)
            return bits;
        list.remove_prefix(comma + 1);
    }
}

std::vector<std::string> PasswordState::areaList(int bits) {
    std::vector<std::string> names;
    for (const auto& [area, name] : kAreaNames)
        if (bits & area)
            names.emplace_back(name);
    return names;
}

std::string PasswordState::areaNames(int bits) {
    std::string names;
    for (const std::string& name : areaList(bits))
        names += (names.empty() ? "" : ", ") + name;
    // For example, 0, or bits that match no area such as 8, give "none".
    return names.empty() ? "none" : names;
}

} // namespace quendal

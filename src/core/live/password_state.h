#pragma once

#include "live/lamp_rules.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// The controller's permission state from its "PWR" reply: the first
// character says whether the controller is enabled (unlocked), the last
// one which memory areas are protected while it is not: bit 0 programs,
// bit 1 parameters, bit 2 registers.
struct PasswordState {
    enum Area : int { Programs = 1, Parameters = 2, Registers = 4 };
    static constexpr int kAllAreas = Programs | Parameters | Registers;

    bool enabled = false;
    int protection = 0;

    // nullopt when the reply does not start and end with a decimal digit.
    static std::optional<PasswordState> parse(std::string_view reply);

    bool isProtected(Area area) const { return (protection & area) != 0; }
    // Row 0 "Ctlr. enabled", rows 1 … 3 programs, parameters, registers: all
    // green while enabled; else row 0 grey and each area red when protected.
    std::array<Lamp, 4> lamps() const;
    // Whether the area's "R/W" box is ticked: free and the controller enabled.
    bool ticked(Area area) const { return enabled && !isProtected(area); }
    // The protection bits of the three boxes: an area not ticked is protected.
    static int protectionOf(bool programsFree, bool parametersFree, bool registersFree);
    // "programs,registers" → 5, "none" → 0; nullopt for anything else.
    static std::optional<int> areasOf(std::string_view list);
    // 5 → {"programs", "registers"}, 0 → {}.
    static std::vector<std::string> areaList(int bits);
    // 5 → "programs, registers", 0 → "none".
    static std::string areaNames(int bits);
};

} // namespace quendal

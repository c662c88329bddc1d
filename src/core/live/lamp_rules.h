#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace quendal {

// The four status lamp images, by image index.
enum class Lamp : int { Grey = 0, Green = 1, Yellow = 2, Red = 3 };

// How the live windows colour their lamps from the controller's state strings.
// In a state string each character stands for one bit; "1" means on.
class LampRules {
public:
    static constexpr std::size_t kGeneralStatusBits = 8;
    static constexpr std::size_t kExtendedStatusBits = 10;
    static constexpr std::size_t kProgrammingErrorBit = 4;

    // `on` when character `index` is "1", grey otherwise (also past the end).
    static Lamp bit(std::string_view state, std::size_t index, Lamp on);
    // Plus and minus lamp of a limit-switch character of "SUI".
    static std::pair<Lamp, Lamp> limitSwitch(char state);
    // The "SB" reply with bit 0 first (the controller sends bit 0 last).
    static std::string reversed(std::string_view reply);
    // The eight general status lamps of a reversed "SB" reply. Bit 4, the
    // programming error, latches: once seen it stays red until the latch is cleared.
    static std::array<Lamp, kGeneralStatusBits> generalStatus(std::string_view reversedBits,
                                                              bool& programmingErrorLatch);
    // The ten lamps of one axis's extended status word.
    static std::array<Lamp, kExtendedStatusBits> extendedStatus(unsigned word);
};

} // namespace quendal

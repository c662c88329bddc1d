/*
 * Splits the text after "QP" or "UP" at its last blank into a name and a command. It then checks
 * that the command letter has the number and suffix its kind requires.
 */
#include "program_command_text.h"

#include <charconv>

namespace quendal::sim {

std::optional<ProgramCommandText> ProgramCommandText::parse(std::string_view text) {
    const std::size_t blank = text.rfind(' ');
    // Because the split is at the last blank, "MY PROG R" gives the name "MY PROG". A leading
    // blank (empty name) or a trailing blank (no letter) is refused.
    if (blank == std::string_view::npos || blank == 0 || blank + 1 >= text.size())
        return std::nullopt;
    ProgramCommandText result;
    result.name = std::string(text.substr(0, blank));
    std::string_view rest = text.substr(blank + 1);
    result.kind = rest.front();
    rest.remove_prefix(1);
    // Only 'N' takes a suffix: "N5R" gives kind 'N', suffix 'R' and number 5.
    if (result.kind == 'N' && !rest.empty() && (rest.back() == 'R' || rest.back() == 'A')) {
        result.suffix = rest.back();
        rest.remove_suffix(1);
    }
    if (!rest.empty()) {
        long n = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        // Trailing characters and negative numbers are refused, for example "S12x" and "S-1".
        if (ec != std::errc() || end != rest.data() + rest.size() || n < 0)
            return std::nullopt;
        result.number = n;
    }
    // 'S' needs a number, 'R' must have none, and 'N' needs both a number and a suffix. So "DEMO
    // S" and "DEMO R3" are refused.
    const bool wellFormed = (result.kind == 'S' && result.number >= 0) ||
                            (result.kind == 'R' && result.number < 0) ||
                            (result.kind == 'N' && result.number >= 0 && result.suffix != 0);
    if (!wellFormed)
        return std::nullopt;
    return result;
}

} // namespace quendal::sim

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendal::sim {

// The part of a program command after "QP" or "UP": the program name, a
// blank, a letter, an optional decimal number and an optional final letter.
// "DEMO S12" (announce), "DEMO R" (read), "DEMO N5R" (read line 5),
// "DEMO N1A" (start at line 1).
struct ProgramCommandText {
    std::string name;
    char kind = 0;       // 'S', 'R' or 'N'
    long number = -1;    // -1 when none is given
    char suffix = 0;     // 'R' or 'A' after "N<number>", 0 otherwise

    static std::optional<ProgramCommandText> parse(std::string_view text);
};

} // namespace quendal::sim

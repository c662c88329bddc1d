#pragma once

#include <cstdint>

namespace quendal {

// Where a piece of text lies in a byte buffer held elsewhere.
struct TextSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    friend constexpr bool operator==(const TextSpan&, const TextSpan&) = default;
};

} // namespace quendal

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quendal::fuzz {

// Takes choices off the front of a fuzz input; what is left is the payload.
// Runs out gracefully: an empty input reads as zeros.
class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte() {
        if (m_rest.empty())
            return 0;
        const auto value = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }
    // A number in 0 .. count-1.
    unsigned choose(unsigned count) { return count == 0 ? 0 : byte() % count; }
    bool flag() { return (byte() & 1) != 0; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() << 8 | byte()); }

    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

// Stops the run where a property of the code under test does not hold, so the
// fuzzer keeps the input that showed it.
[[noreturn]] inline void violated(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    __builtin_trap();
}

inline void require(bool holds, const char* what) {
    if (!holds)
        violated(what);
}

} // namespace quendal::fuzz

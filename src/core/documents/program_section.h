#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quendal {

// The program section of a program file's bytes, found in one pass: where it
// ends (the first line that begins with "$", or the end), how many LFs it
// holds and where every Stride-th line begins.
struct ProgramSection {
    static constexpr std::size_t Stride = 64;

    std::size_t end = 0;
    std::size_t lineFeeds = 0;
    std::vector<std::uint32_t> checkpoints{0}; // start of lines 0, Stride, 2 * Stride, ...

    // With AVX2 when this processor and this build have it (wideAvailable()),
    // else as scanGeneric.
    static ProgramSection scan(const char* data, std::size_t size);
    // With the instructions every x86-64 processor has.
    static ProgramSection scanGeneric(const char* data, std::size_t size);
    static bool wideAvailable();

    // Inlined into each scan, so that it counts with the scan's instructions.
    [[gnu::always_inline]] void count(std::uint64_t lineFeedMask, std::size_t blockStart) {
        const auto found = static_cast<std::size_t>(__builtin_popcountll(lineFeedMask));
        const std::size_t toNext = Stride - lineFeeds % Stride;
        if (found >= toNext) {
            // The LF that ends the line before the next checkpoint: drop the ones before it.
            for (std::size_t k = 1; k < toNext; ++k)
                lineFeedMask &= lineFeedMask - 1;
            const auto offset = static_cast<std::size_t>(__builtin_ctzll(lineFeedMask));
            checkpoints.push_back(static_cast<std::uint32_t>(blockStart + offset + 1));
        }
        lineFeeds += found;
    }

    friend bool operator==(const ProgramSection&, const ProgramSection&) = default;
};

} // namespace quendal

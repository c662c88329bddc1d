#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quendal {

// The program section of a program file's bytes, found in one pass: where it
// ends (the first line that begins with "$", or the end), how many LFs it
// holds, where every Stride-th line begins, and which lines may be longer
// than a limit.
struct ProgramSection {
    static constexpr std::size_t Stride = 64;

    std::size_t end = 0;
    std::size_t lineFeeds = 0;
    std::vector<std::uint32_t> checkpoints{0}; // start of lines 0, Stride, 2 * Stride, ...
    // The lines longer than the limit with their CR and blanks: the long
    // lines are among them.
    std::vector<std::uint32_t> longCandidates;

    // With the widest instructions this processor has.
    static ProgramSection scan(const char* data, std::size_t size, std::size_t longLineLimit);
    // With the instructions every x86-64 processor has.
    static ProgramSection scanGeneric(const char* data, std::size_t size,
                                      std::size_t longLineLimit);
    // With AVX2, when this processor and this build have it; else as scanGeneric.
    static ProgramSection scanWide(const char* data, std::size_t size, std::size_t longLineLimit);
    static bool wideAvailable();

    friend bool operator==(const ProgramSection& a, const ProgramSection& b) {
        return a.end == b.end && a.lineFeeds == b.lineFeeds && a.checkpoints == b.checkpoints &&
               a.longCandidates == b.longCandidates;
    }

    // --- used by the scans, inlined into each so that they run with its instructions

    explicit ProgramSection(std::size_t longLineLimit) : m_limit(longLineLimit) {}

    // The LFs of a 64-byte block at `blockStart`, in order.
    [[gnu::always_inline]] void lineFeedsAt(std::uint64_t lineFeedMask, std::size_t blockStart) {
        if (lineFeedMask == 0)
            return; // the line goes on
        if (mayHoldLongLine(lineFeedMask, blockStart)) {
            for (std::uint64_t rest = lineFeedMask; rest != 0; rest &= rest - 1)
                lineEndsAt(blockStart + static_cast<std::size_t>(__builtin_ctzll(rest)));
        } else {
            m_lineStart = blockStart + 64 - static_cast<std::size_t>(__builtin_clzll(lineFeedMask));
        }
        count(lineFeedMask, blockStart);
    }

    // One LF, found byte by byte.
    [[gnu::always_inline]] void lineFeedAt(std::size_t position) {
        lineEndsAt(position);
        count(1, position);
    }

    // After the last LF: the text up to `end` is a line of its own.
    void finish() {
        if (m_lineStart < end && end - m_lineStart > m_limit)
            longCandidates.push_back(static_cast<std::uint32_t>(lineFeeds));
    }

private:
    // The line from m_lineStart to the LF at `position`.
    [[gnu::always_inline]] void lineEndsAt(std::size_t position) {
        if (position - m_lineStart > m_limit)
            longCandidates.push_back(static_cast<std::uint32_t>(lineFeeds + m_uncounted));
        m_lineStart = position + 1;
        ++m_uncounted;
    }

    [[gnu::always_inline]] void count(std::uint64_t lineFeedMask, std::size_t blockStart) {
        m_uncounted = 0;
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

    // Whether a line ending in this block may be longer than the limit: the
    // one ending at its first LF, or one between two of its LFs. Both tests
    // made without a branch between them, which would be mispredicted.
    [[gnu::always_inline]] bool mayHoldLongLine(std::uint64_t lineFeedMask,
                                                std::size_t blockStart) const {
        const auto first = static_cast<std::size_t>(__builtin_ctzll(lineFeedMask));
        return (blockStart + first - m_lineStart > m_limit) | hasLongGap(lineFeedMask);
    }

    // Whether two LFs of the block lie more than the limit apart.
    [[gnu::always_inline]] bool hasLongGap(std::uint64_t lineFeedMask) const {
        const std::size_t run = m_limit + 1; // non-LF bytes in a row
        if (run >= 33 && run <= 64) {
            // Such a run covers the middle bits run-1 down to 64-run: it is
            // the one between the LFs nearest to them, if they hold none.
            const std::size_t low = 64 - run;
            const std::uint64_t lowBits = (std::uint64_t{1} << low) - 1;
            const std::uint64_t middle = (~std::uint64_t{0} >> low) & ~lowBits;
            const std::uint64_t below = lineFeedMask & lowBits;
            const std::uint64_t above = lineFeedMask & ~(middle | lowBits);
            const auto before = static_cast<std::size_t>(63 - __builtin_clzll(below | 1));
            const auto after =
                static_cast<std::size_t>(__builtin_ctzll(above | std::uint64_t{1} << 63));
            return ((lineFeedMask & middle) == 0) & (below != 0) & (above != 0) &
                   (after - before - 1 >= run);
        }
        if (run > 64)
            return false;
        const auto first = static_cast<std::size_t>(__builtin_ctzll(lineFeedMask));
        const auto last = static_cast<std::size_t>(63 - __builtin_clzll(lineFeedMask));
        // Bits strictly between the first and last LF that are not LFs.
        std::uint64_t gap = ~lineFeedMask & ((std::uint64_t{1} << last) - 1) &
                            ~(((std::uint64_t{1} << first) << 1) - 1);
        // Keep the bits that begin a run of `run` of them.
        for (std::size_t length = 1; length < run && gap != 0;) {
            const std::size_t step = std::min(length, run - length);
            gap &= gap >> step;
            length += step;
        }
        return gap != 0;
    }

    std::size_t m_limit;
    std::size_t m_lineStart = 0;
    std::size_t m_uncounted = 0; // LFs of the block passed but not counted yet
};

} // namespace quendal

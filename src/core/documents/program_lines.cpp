#include "documents/program_lines.h"

#include "documents/line_walk.h"
#include "documents/program_section.h"

#include <algorithm>
#include <cstring>

namespace quendal {

namespace {
// Without leading and trailing space characters (not tabs).
TextSpan trimmed(const char* bytes, std::size_t start, std::size_t length) {
    while (length > 0 && bytes[start] == ' ') {
        ++start;
        --length;
    }
    while (length > 0 && bytes[start + length - 1] == ' ')
        --length;
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)};
}

// Finds the lines whose trimmed text is longer than a limit. Most lines are
// short, so it looks at the LFs of 64 bytes at a time and goes line by line
// only through blocks where two LFs lie further apart than the limit.
class LongLineFinder {
public:
    LongLineFinder(const char* data, std::size_t end, std::size_t limit)
        : m_data(data), m_end(end), m_limit(limit) {}

    std::vector<std::size_t> find() {
        std::size_t at = 0;
#if defined(__SSE2__)
        for (; at + 64 <= m_end; at += 64) {
            const std::uint64_t lineFeeds = byteMask64(m_data + at, '\n');
            if (lineFeeds == 0)
                continue; // the line goes on
            if (mayHoldLongLine(at, lineFeeds))
                for (std::uint64_t rest = lineFeeds; rest != 0; rest &= rest - 1)
                    lineEndsAt(at + static_cast<std::size_t>(__builtin_ctzll(rest)));
            else
                m_lineStart = at + 64 - static_cast<std::size_t>(__builtin_clzll(lineFeeds));
        }
#endif
        for (; at < m_end; ++at)
            if (m_data[at] == '\n')
                lineEndsAt(at);
        // Text after the last LF is a line of its own, its CR kept.
        if (m_lineStart < m_end && isLong(m_lineStart, m_end - m_lineStart))
            m_found.push_back(lineFeedsBefore(m_end));
        return std::move(m_found);
    }

private:
#if defined(__SSE2__)
    // Whether a line ending in this block may be longer than the limit:
    // the one ending at its first LF, or one between two of its LFs.
    bool mayHoldLongLine(std::size_t at, std::uint64_t lineFeeds) const {
        const auto first = static_cast<std::size_t>(__builtin_ctzll(lineFeeds));
        // Both tests made, without a branch between them: whether the
        // second is needed would be mispredicted half of the time.
        return (at + first - m_lineStart > m_limit) | hasGapLongerThanLimit(lineFeeds);
    }

    // Whether two LFs of the block lie more than the limit apart.
    bool hasGapLongerThanLimit(std::uint64_t lineFeeds) const {
        const std::size_t run = m_limit + 1; // non-LF bytes in a row
        if (run >= 33 && run <= 64) {
            // Such a run covers the middle bits run-1 down to 64-run: it is
            // the one between the LFs nearest to them, if they hold none.
            const std::size_t low = 64 - run;
            const std::uint64_t lowBits = (std::uint64_t{1} << low) - 1;
            const std::uint64_t middle = (~std::uint64_t{0} >> low) & ~lowBits;
            const std::uint64_t below = lineFeeds & lowBits;
            const std::uint64_t above = lineFeeds & ~(middle | lowBits);
            const auto before = static_cast<std::size_t>(63 - __builtin_clzll(below | 1));
            const auto after =
                static_cast<std::size_t>(__builtin_ctzll(above | std::uint64_t{1} << 63));
            return ((lineFeeds & middle) == 0) & (below != 0) & (above != 0) &
                   (after - before - 1 >= run);
        }
        // Other limits: below 32 any block may hold a long line, so it is
        // looked at line by line; a run over 64 bytes fits in no block.
        return run <= 64;
    }
#endif

    void lineEndsAt(std::size_t lineFeed) {
        std::size_t length = lineFeed - m_lineStart;
        if (length > 0 && m_data[lineFeed - 1] == '\r')
            --length;
        if (isLong(m_lineStart, length))
            m_found.push_back(lineFeedsBefore(lineFeed));
        m_lineStart = lineFeed + 1;
    }

    bool isLong(std::size_t start, std::size_t length) const {
        // Trimming only shortens a line: most lines need no closer look.
        return length > m_limit && trimmed(m_data, start, length).length > m_limit;
    }

    // The LFs before `position`, counted on from where the last count stopped.
    std::size_t lineFeedsBefore(std::size_t position) {
#if defined(__SSE2__)
        for (; m_countedTo + 64 <= position; m_countedTo += 64)
            m_counted += static_cast<std::size_t>(
                __builtin_popcountll(byteMask64(m_data + m_countedTo, '\n')));
#endif
        for (; m_countedTo < position; ++m_countedTo)
            m_counted += m_data[m_countedTo] == '\n' ? 1 : 0;
        return m_counted;
    }

    const char* m_data;
    std::size_t m_end;
    std::size_t m_limit;
    std::size_t m_lineStart = 0;
    std::size_t m_countedTo = 0;
    std::size_t m_counted = 0;
    std::vector<std::size_t> m_found;
};
} // namespace

ProgramLines::ProgramLines(std::shared_ptr<const std::string> bytes) : m_bytes(std::move(bytes)) {
    const std::string_view text = m_bytes ? std::string_view(*m_bytes) : std::string_view();
    ProgramSection section = ProgramSection::scan(text.data(), text.size());
    m_end = section.end;
    m_checkpoints = std::move(section.checkpoints);
    // Text after the last LF is a line of its own.
    m_count = section.lineFeeds + (m_end > 0 && text[m_end - 1] != '\n' ? 1 : 0);
}

std::size_t ProgramLines::nextLineFeed(std::size_t from) const {
    const char* const data = m_bytes->data();
#if defined(__SSE2__)
    // Lines are short: the LF mask of a 64-byte block serves several of them.
    std::size_t block = from & ~std::size_t{63};
    while (block < m_end && block + 64 <= m_bytes->size()) {
        if (block != m_maskBlock) {
            m_mask = byteMask64(data + block, '\n');
            m_maskBlock = block;
        }
        const std::uint64_t ahead = m_mask & (~std::uint64_t{0} << (from - block));
        if (ahead != 0) {
            const std::size_t lineFeed = block + static_cast<std::size_t>(__builtin_ctzll(ahead));
            return lineFeed < m_end ? lineFeed : m_end;
        }
        block += 64;
        from = block;
    }
#endif
    if (from >= m_end)
        return m_end;
    const void* lineFeed = std::memchr(data + from, '\n', m_end - from);
    return lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data) : m_end;
}

std::size_t ProgramLines::startOfLine(std::size_t i) const {
    std::size_t start = m_checkpoints[i / Stride];
    std::size_t skip = i % Stride;
    if (m_hasLast && m_lastLine < i && i - m_lastLine <= skip) {
        start = m_lastNext;
        skip = i - m_lastLine - 1;
    }
    for (; skip > 0 && start < m_end; --skip)
        start = nextLineFeed(start) + 1;
    return std::min(start, m_end);
}

TextSpan ProgramLines::at(std::size_t i) const {
    const char* const data = m_bytes->data();
    const std::size_t start = startOfLine(i);
    std::size_t end = nextLineFeed(start);
    m_lastNext = end < m_end ? end + 1 : m_end;
    // A CR before the LF is dropped; text after the last LF keeps it.
    if (end < m_end && end > start && data[end - 1] == '\r')
        --end;
    m_lastLine = i;
    m_hasLast = true;
    return trimmed(data, start, end - start);
}

std::string_view ProgramLines::line(std::size_t i) const {
    const TextSpan span = at(i);
    return {m_bytes->data() + span.offset, span.length};
}

std::vector<std::size_t> ProgramLines::longerThan(std::size_t limit) const {
    if (!m_bytes)
        return {};
    return LongLineFinder(m_bytes->data(), m_end, limit).find();
}

} // namespace quendal

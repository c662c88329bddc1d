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
} // namespace

ProgramLines::ProgramLines(std::shared_ptr<const std::string> bytes, std::size_t longLineLimit)
    : m_bytes(std::move(bytes)), m_longLineLimit(longLineLimit) {
    const std::string_view text = m_bytes ? std::string_view(*m_bytes) : std::string_view();
    ProgramSection section = ProgramSection::scan(text.data(), text.size(), longLineLimit);
    m_end = section.end;
    m_checkpoints = std::move(section.checkpoints);
    m_longCandidates = std::move(section.longCandidates);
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

std::vector<std::size_t> ProgramLines::longLines() const {
    // The scan found the lines long with their CR and blanks; most of them
    // stay long trimmed.
    std::vector<std::size_t> found;
    for (const std::uint32_t line : m_longCandidates)
        if (at(line).length > m_longLineLimit)
            found.push_back(line);
    return found;
}

} // namespace quendal

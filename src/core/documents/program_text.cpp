#include "documents/program_text.h"

#include "documents/line_walk.h"
#include "documents/program_file_format.h"

#include <cstring>
#include <limits>

namespace quendal {

namespace {
TextSpan spanOf(std::size_t start, std::size_t end) {
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)};
}

// The comment block being read: the lines it still takes and where its
// lines so far lie.
struct OpenComment {
    int row = 0;
    int remaining = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    bool hasLines = false;
    bool joined = true;

    void take(std::size_t lineStart, std::size_t lineEnd) {
        // Comment lines are not trimmed, so a gap of two bytes is a CR LF.
        if (!hasLines)
            start = lineStart;
        else if (lineStart != end + 2)
            joined = false;
        end = lineEnd;
        hasLines = true;
        --remaining;
    }
};
// Eight bytes from `at`, the first one lowest.
std::uint64_t eightBytes(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// How many of the bytes of `word` are decimal digits before the first one
// that is not (8: all of them).
int leadingDigits(std::uint64_t word) {
    // A digit is 0x30..0x39: high nibble 3, and still 3 with 6 added. A byte
    // after the first non-digit may get a carry; it is not looked at.
    constexpr std::uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t threes = 0x3030303030303030;
    const std::uint64_t notDigit = ((word & highNibbles) ^ threes) |
                                   (((word + 0x0606060606060606) & highNibbles) ^ threes);
    return notDigit == 0 ? 8 : __builtin_ctzll(notDigit) / 8;
}

// The number that the first `count` (1..7) bytes of `word`, all digits, spell.
int digitsValue(std::uint64_t word, int count) {
    // Moved up and '0's put below them, they are eight digits; those are
    // combined pairwise, then in fours, then all.
    word = word << (8 * (8 - count)) | 0x3030303030303030ULL >> (8 * count);
    word = (word & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;
    word = (word & 0x00FF00FF00FF00FF) * 6553601 >> 16;
    return static_cast<int>((word & 0x0000FFFF0000FFFF) * 42949672960001 >> 32);
}

// Header numbers as ProgramFileFormat::parseHeader reads them. The usual
// "$<row>,<count>" with numbers of up to seven digits is read eight bytes at
// a time, which needs eight bytes before `bytesEnd` from each number on.
void readHeader(std::string_view header, const char* bytesEnd, int& row, int& count) {
    const char* const rowAt = header.data() + 1;
    if (bytesEnd - rowAt >= 9) {
        const std::uint64_t rowWord = eightBytes(rowAt);
        const int rowDigits = leadingDigits(rowWord);
        const auto comma = static_cast<std::size_t>(1 + rowDigits);
        if (rowDigits < 8 && comma < header.size() && header[comma] == ',' &&
            bytesEnd - (rowAt + rowDigits + 1) >= 8) {
            const std::uint64_t countWord = eightBytes(rowAt + rowDigits + 1);
            const int countDigits = leadingDigits(countWord);
            if (countDigits < 8) {
                row = rowDigits > 0 ? digitsValue(rowWord, rowDigits) : 0;
                count = countDigits > 0 ? digitsValue(countWord, countDigits) : 0;
                return;
            }
        }
    }
    ProgramFileFormat::parseHeader(header, row, count);
}
} // namespace

bool ProgramText::fits(std::size_t byteCount) {
    return byteCount <= std::numeric_limits<std::uint32_t>::max();
}

ProgramText::ProgramText(std::shared_ptr<const std::string> bytes)
    : m_bytes(std::move(bytes)), m_lines(std::make_shared<ProgramLines>(m_bytes)) {
    if (!m_bytes)
        m_lines.reset();
}

std::string_view ProgramText::commentBytes() const {
    if (!m_bytes)
        return {};
    return std::string_view(*m_bytes).substr(m_lines->end());
}

std::vector<ProgramText::Comment> ProgramText::comments(int programRows) const {
    std::vector<Comment> found;
    const std::string_view section = commentBytes();
    const std::size_t base = m_bytes ? m_lines->end() : 0;
    OpenComment open;
    bool reading = false;
    const auto close = [&] {
        if (open.row >= 1 && open.row <= programRows)
            found.push_back({open.row, open.hasLines ? spanOf(open.start, open.end) : TextSpan{},
                             open.joined});
        reading = false;
    };
    forEachLine(section, [&](std::size_t start, std::size_t length) {
        if (reading) {
            open.take(base + start, base + start + length);
            if (open.remaining == 0)
                close();
            return;
        }
        if (length == 0 || section[start] != '$')
            return; // neither a header nor a line of a block
        int count = 0;
        open = {};
        readHeader(section.substr(start, length), section.data() + section.size(), open.row,
                   count);
        open.remaining = count;
        reading = true;
        if (count == 0)
            close();
    });
    // A block that announces more lines than remain takes the lines that are there.
    if (reading)
        close();
    return found;
}

std::string ProgramText::joinedLines(TextSpan span) const {
    // The span ends with its last line's text, so what follows its last LF
    // is a line even when empty.
    std::string joined;
    const std::string_view text = view(span);
    std::size_t start = 0;
    forEachLineFeed(text, [&](std::size_t end) {
        const std::size_t lineEnd = end > start && text[end - 1] == '\r' ? end - 1 : end;
        joined.append(text.substr(start, lineEnd - start)).append("\r\n");
        start = end + 1;
    });
    return joined.append(text.substr(start));
}

std::vector<std::string> ProgramText::lines() const {
    std::vector<std::string> out;
    out.reserve(lineCount());
    for (std::size_t i = 0; i < lineCount(); ++i)
        out.emplace_back(line(i));
    return out;
}

std::vector<std::string> ProgramText::commentSection() const {
    std::vector<std::string> out;
    const std::string_view section = commentBytes();
    forEachLine(section, [&](std::size_t start, std::size_t length) {
        out.emplace_back(section.substr(start, length));
    });
    return out;
}

std::string ProgramText::render() const {
    std::string out;
    if (!m_bytes)
        return out;
    out.reserve(m_bytes->size() + lineCount() + 2);
    for (std::size_t i = 0; i < lineCount(); ++i)
        ProgramFileFormat::appendProgramLine(out, line(i));
    const std::string_view section = commentBytes();
    forEachLine(section, [&](std::size_t start, std::size_t length) {
        out.append(section.substr(start, length)).append("\r\n");
    });
    return out;
}

} // namespace quendal

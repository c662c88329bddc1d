#include "documents/program_text.h"

#include "documents/line_walk.h"
#include "documents/program_file_format.h"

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
// Header numbers as ProgramFileFormat::parseHeader reads them, taking the
// usual "$<row>,<count>" without its general search for the comma.
void readHeader(std::string_view header, int& row, int& count) {
    const auto digitsFrom = [&](std::size_t at, int& value) {
        const std::size_t first = at;
        value = 0;
        for (; at < header.size() && at - first < 9 && header[at] >= '0' && header[at] <= '9'; ++at)
            value = value * 10 + (header[at] - '0');
        return at;
    };
    const std::size_t comma = digitsFrom(1, row);
    if (comma < header.size() && header[comma] == ',') {
        const std::size_t end = digitsFrom(comma + 1, count);
        if (end == header.size() || header[end] < '0' || header[end] > '9')
            return;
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
        readHeader(section.substr(start, length), open.row, count);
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
        out.append(line(i)).append("\r\n");
    const std::string_view section = commentBytes();
    forEachLine(section, [&](std::size_t start, std::size_t length) {
        out.append(section.substr(start, length)).append("\r\n");
    });
    return out;
}

} // namespace quendal

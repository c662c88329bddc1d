#include "documents/program_text.h"

#include "documents/line_walk.h"

#include <limits>

namespace quendal {

namespace {
TextSpan spanOf(std::size_t start, std::size_t length) {
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)};
}

// The span without leading and trailing space characters (not tabs).
TextSpan trimmed(const char* bytes, std::size_t start, std::size_t length) {
    while (length > 0 && bytes[start] == ' ') {
        ++start;
        --length;
    }
    while (length > 0 && bytes[start + length - 1] == ' ')
        --length;
    return spanOf(start, length);
}
} // namespace

bool ProgramText::fits(std::size_t byteCount) {
    return byteCount <= std::numeric_limits<std::uint32_t>::max();
}

ProgramText::ProgramText(std::shared_ptr<const std::string> bytes) : m_bytes(std::move(bytes)) {
    if (!m_bytes)
        return;
    const char* data = m_bytes->data();
    bool inComments = false;
    forEachLine(*m_bytes, [&](std::size_t start, std::size_t length) {
        inComments = inComments || (length > 0 && data[start] == '$');
        if (inComments)
            m_comments.push_back(spanOf(start, length));
        else
            m_lines.push_back(trimmed(data, start, length));
    });
}

std::optional<TextSpan> ProgramText::joinedCommentLines(std::size_t first,
                                                        std::size_t count) const {
    if (count == 0)
        return TextSpan{};
    if (first + count > m_comments.size())
        return std::nullopt;
    for (std::size_t i = first; i + 1 < first + count; ++i) {
        const TextSpan& line = m_comments[i];
        // Comment lines are not trimmed, so a gap of two bytes is a CR LF.
        if (m_comments[i + 1].offset != line.offset + line.length + 2)
            return std::nullopt;
    }
    const TextSpan& last = m_comments[first + count - 1];
    const std::uint32_t start = m_comments[first].offset;
    return TextSpan{start, last.offset + last.length - start};
}

std::vector<std::string> ProgramText::copiesOf(const std::vector<TextSpan>& spans) const {
    std::vector<std::string> out;
    out.reserve(spans.size());
    for (const TextSpan& span : spans)
        out.emplace_back(view(span));
    return out;
}

std::string ProgramText::render() const {
    std::string out;
    if (m_bytes)
        out.reserve(m_bytes->size() + m_lines.size() + m_comments.size());
    for (const TextSpan& span : m_lines)
        out.append(view(span)).append("\r\n");
    for (const TextSpan& span : m_comments)
        out.append(view(span)).append("\r\n");
    return out;
}

} // namespace quendal

#pragma once

#include "grid/text_span.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// A program file's bytes, kept as read, with the place of every line in
// them: the program lines trimmed of blanks up to the first line that begins
// with "$", from there the comment section's lines as they stand (see
// TextDocument::loadText). One pass over the bytes; no line is copied.
class ProgramText {
public:
    ProgramText() = default;
    explicit ProgramText(std::shared_ptr<const std::string> bytes);

    // Spans address the bytes with 32 bits: larger texts must be split into lists instead.
    static bool fits(std::size_t byteCount);

    bool empty() const { return !m_bytes; }
    const std::shared_ptr<const std::string>& bytes() const { return m_bytes; }

    std::size_t lineCount() const { return m_lines.size(); }
    std::string_view line(std::size_t i) const { return view(m_lines[i]); }
    // Hands the program lines' spans over; the text keeps its bytes and comment lines.
    std::vector<TextSpan> takeLineSpans() { return std::move(m_lines); }

    std::size_t commentLineCount() const { return m_comments.size(); }
    std::string_view commentLine(std::size_t i) const { return view(m_comments[i]); }
    // Comment lines first..first+count-1 joined with CR LF, when the bytes
    // hold them so (every line end between them is CR LF): one span. No
    // lines join to an empty span.
    std::optional<TextSpan> joinedCommentLines(std::size_t first, std::size_t count) const;

    // Copies of the lines, as TextDocument keeps them in its lists.
    std::vector<std::string> lines() const { return copiesOf(m_lines); }
    std::vector<std::string> commentSection() const { return copiesOf(m_comments); }
    // The file as saving writes it without an editor: every line with CR LF.
    std::string render() const;

private:
    std::vector<std::string> copiesOf(const std::vector<TextSpan>& spans) const;
    std::string_view view(TextSpan span) const {
        return {m_bytes->data() + span.offset, span.length};
    }

    std::shared_ptr<const std::string> m_bytes;
    std::vector<TextSpan> m_lines;
    std::vector<TextSpan> m_comments;
};

} // namespace quendal

#pragma once

#include "documents/program_lines.h"
#include "grid/text_span.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// A program file's bytes, kept as read: the program lines (see
// ProgramLines) up to the first line that begins with "$", from there the
// comment section's lines as they stand (see TextDocument::loadText). No
// line is copied; the comment section is walked when asked for.
class ProgramText {
public:
    // Where the comment of one program row lies: `span` covers its lines
    // from the first one's start to the last one's end. `joined` when every
    // line end between them is CR LF, so the span is the comment's text.
    struct Comment {
        int row;
        TextSpan span;
        bool joined;
    };

    ProgramText() = default;
    explicit ProgramText(std::shared_ptr<const std::string> bytes);

    // Spans address the bytes with 32 bits: larger texts must be split into lists instead.
    static bool fits(std::size_t byteCount);

    bool empty() const { return !m_bytes; }
    const std::shared_ptr<const std::string>& bytes() const { return m_bytes; }

    std::size_t lineCount() const { return m_lines ? m_lines->size() : 0; }
    std::string_view line(std::size_t i) const { return m_lines->line(i); }
    const std::shared_ptr<const ProgramLines>& programLines() const { return m_lines; }

    // The comment blocks of the section (see ProgramFileFormat::decodeComments)
    // whose row is a program row 1..programRows, in the order of the file.
    std::vector<Comment> comments(int programRows) const;
    // The lines a span covers, joined with CR LF.
    std::string joinedLines(TextSpan span) const;

    // Copies of the lines, as TextDocument keeps them in its lists.
    std::vector<std::string> lines() const;
    std::vector<std::string> commentSection() const;
    // The file as saving writes it without an editor: every line with CR LF.
    std::string render() const;

private:
    std::string_view view(TextSpan span) const {
        return {m_bytes->data() + span.offset, span.length};
    }
    std::string_view commentBytes() const;

    std::shared_ptr<const std::string> m_bytes;
    std::shared_ptr<const ProgramLines> m_lines;
};

} // namespace quendal

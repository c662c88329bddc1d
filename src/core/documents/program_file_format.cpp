/*
 * Reads and writes the comment section of program files. decodeComments walks the "$row,count"
 * headers, read through parseHeader, and joins each block's lines with CR LF. write emits every
 * program cell through appendProgramLine, then one block for each non-empty comment through
 * appendCommentBlock. The count written in each header is the number of lines decodeComments takes
 * back.
 */
#include "documents/program_file_format.h"

#include "documents/text_document.h"
#include "grid/cell_table.h"

#include <algorithm>
#include <limits>

namespace quendal {

namespace {
// Leading decimal digits of `text` as a number (0 when there are none);
// saturates instead of overflowing.
int leadingNumber(std::string_view text) {
    long long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            break;
        value = value * 10 + (ch - '0');
        // Checked after each digit, so a long run of digits stops at the int maximum before long
        // long can overflow.
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

std::size_t countCrLf(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = text.find("\r\n"); pos != std::string_view::npos;
         pos = text.find("\r\n", pos + 2))
        ++count;
    return count;
}
} // namespace

void ProgramFileFormat::parseHeader(std::string_view header, int& row, int& count) {
    // The first character is skipped without looking at it; decodeComments passes only lines that
    // begin with "$".
    const std::string_view body = header.empty() ? header : header.substr(1);
    const std::size_t comma = body.find(',');
    row = leadingNumber(body.substr(0, comma));
    // E.g. "$12,3" gives row 12 and count 3; "$12" gives count 0; "$x,3" gives row 0, which
    // decodeComments drops.
    count = comma == std::string_view::npos ? 0 : leadingNumber(body.substr(comma + 1));
}

std::vector<ProgramFileFormat::CommentBlock>
ProgramFileFormat::decodeComments(const std::vector<std::string>& commentSection, int programRows) {
    std::vector<CommentBlock> blocks;
    std::size_t i = 0;
    while (i < commentSection.size()) {
        const std::string& header = commentSection[i++];
        if (header.empty() || header[0] != '$')
            continue;
        int row = 0;
        int count = 0;
        parseHeader(header, row, count);
        // Clamped to the lines left, so a block that announces too many ends the walk.
        const std::size_t take =
            std::min(static_cast<std::size_t>(count), commentSection.size() - i);
        if (row >= 1 && row <= programRows) {
            std::string text;
            for (std::size_t k = 0; k < take; ++k)
                text.append(k > 0 ? "\r\n" : "").append(commentSection[i + k]);
            blocks.push_back({row, std::move(text)});
        }
        // Blocks outside the program rows still consume their lines, so the next header is found
        // where it belongs.
        i += take;
    }
    return blocks;
}

void ProgramFileFormat::appendProgramLine(std::string& out, std::string_view line) {
    TextDocument::appendDataLine(out, line);
}

void ProgramFileFormat::appendCommentBlock(std::string& out, int row, std::string_view comment) {
    // Appending CR LF adds one pair: a CR the comment ends with pairs with no LF.
    const bool endsLine = !comment.empty() && comment.back() == '\n';
    // E.g. "a\r\nb" has 1 pair plus 1 for the CR LF added after it, so its count is 2; "a\r\n" has
    // 1 pair and nothing added, so its count is 1.
    const std::size_t pairs = countCrLf(comment) + (endsLine ? 0 : 1);
    out.append("$").append(std::to_string(row)).append(",").append(std::to_string(pairs));
    out.append("\r\n").append(comment);
    if (!endsLine)
        out.append("\r\n");
}

std::string ProgramFileFormat::write(const CellTable& grid, int programColumn, int commentColumn) {
    std::string out;
    // last is the highest grid row index; rows below fixedRows are not written.
    const int last = grid.rowCount() - 1;
    // Room for typical program lines up front; a pass to size it exactly
    // would cost more than the string's few doublings.
    out.reserve(static_cast<std::size_t>(std::max(last, 0)) * 32);
    for (int row = grid.fixedRows(); row <= last; ++row)
        appendProgramLine(out, grid.text(row, programColumn));
    for (int row = grid.fixedRows(); row <= last; ++row) {
        // Each comment block carries the row's grid index as <row>.
        const std::string_view comment = grid.text(row, commentColumn);
        if (!comment.empty())
            appendCommentBlock(out, row, comment);
    }
    return out;
}

} // namespace quendal

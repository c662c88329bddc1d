#include "documents/program_file_format.h"

#include "grid/cell_table.h"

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
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

std::size_t countCrLf(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = text.find("\r\n"); pos != std::string::npos;
         pos = text.find("\r\n", pos + 2))
        ++count;
    return count;
}
} // namespace

void ProgramFileFormat::parseHeader(std::string_view header, int& row, int& count) {
    const std::string_view body = header.empty() ? header : header.substr(1);
    const std::size_t comma = body.find(',');
    row = leadingNumber(body.substr(0, comma));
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
        const std::size_t available = commentSection.size() - i;
        const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(count), available);
        std::string text;
        for (std::size_t k = 0; k < take; ++k) {
            if (k > 0)
                text += "\r\n";
            text += commentSection[i + k];
        }
        i += take;
        if (row >= 1 && row <= programRows)
            blocks.push_back({row, std::move(text)});
    }
    return blocks;
}

void ProgramFileFormat::appendCommentBlock(std::string& out, int row, const std::string& comment) {
    std::string text = comment;
    if (text.empty() || text.back() != '\n')
        text += "\r\n";
    out += "$" + std::to_string(row) + "," + std::to_string(countCrLf(text)) + "\r\n";
    out += text;
}

std::string ProgramFileFormat::write(const CellTable& grid, int programColumn, int commentColumn) {
    std::string out;
    const int last = grid.rowCount() - 1;
    for (int row = grid.fixedRows(); row <= last; ++row)
        out.append(grid.text(row, programColumn)).append("\r\n");
    for (int row = grid.fixedRows(); row <= last; ++row) {
        const std::string& comment = grid.text(row, commentColumn);
        if (!comment.empty())
            appendCommentBlock(out, row, comment);
    }
    return out;
}

} // namespace quendal

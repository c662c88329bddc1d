#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

class CellTable;

// The comment blocks of a program file: a header "$<row>,<count>" followed by
// exactly <count> lines of comment text.
class ProgramFileFormat {
public:
    struct CommentBlock {
        int row;
        std::string text; // lines joined with CR LF, no CR LF after the last
    };

    // Where a block's text lies: `count` lines of the section from `first` on.
    struct CommentLines {
        int row;
        std::size_t first;
        std::size_t count;
    };

    // Decodes the numbers of a header line: <row> between "$" and the first
    // comma, <count> after it. Digits are read up to the first non-digit, so
    // missing or non-numeric numbers read as 0.
    static void parseHeader(std::string_view header, int& row, int& count);

    // Walks the comment section block by block. Lines that neither are
    // headers nor belong to a block are skipped; a block that announces more
    // lines than remain takes the lines that are there. Blocks whose row has
    // no program row (outside 1..programRows) are left out.
    static std::vector<CommentBlock> decodeComments(const std::vector<std::string>& commentSection,
                                                    int programRows);
    // The same walk over `lineCount` section lines read through `lineAt`,
    // giving where each block's lines are instead of joining them.
    template <typename LineAt>
    static std::vector<CommentLines> locateComments(std::size_t lineCount, const LineAt& lineAt,
                                                    int programRows);

    // Appends the block of one comment: CR LF is added when the text does not
    // end with LF, and <count> is the number of CR LF pairs then.
    static void appendCommentBlock(std::string& out, int row, std::string_view comment);

    // The whole file written from an editor grid: the program cells of rows
    // 1..last, then the comment block of each row whose comment is not empty.
    static std::string write(const CellTable& grid, int programColumn, int commentColumn);
};

template <typename LineAt>
std::vector<ProgramFileFormat::CommentLines>
ProgramFileFormat::locateComments(std::size_t lineCount, const LineAt& lineAt, int programRows) {
    std::vector<CommentLines> blocks;
    std::size_t i = 0;
    while (i < lineCount) {
        const std::string_view header = lineAt(i++);
        if (header.empty() || header[0] != '$')
            continue;
        int row = 0;
        int count = 0;
        parseHeader(header, row, count);
        const std::size_t take = std::min(static_cast<std::size_t>(count), lineCount - i);
        if (row >= 1 && row <= programRows)
            blocks.push_back({row, i, take});
        i += take;
    }
    return blocks;
}

} // namespace quendal

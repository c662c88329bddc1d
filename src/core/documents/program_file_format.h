#pragma once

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

    // Appends one program line with its CR LF. A line whose text begins with
    // "$" gets a blank before it: loading trims the blank, and without it the
    // line and every one after it would be read as the comment section.
    static void appendProgramLine(std::string& out, std::string_view line);

    // Appends the block of one comment: CR LF is added when the text does not
    // end with LF, and <count> is the number of CR LF pairs then.
    static void appendCommentBlock(std::string& out, int row, std::string_view comment);

    // The whole file written from an editor grid: the program cells of rows
    // 1..last, then the comment block of each row whose comment is not empty.
    static std::string write(const CellTable& grid, int programColumn, int commentColumn);
};

} // namespace quendal

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// The clipboard form of a block of cells: cells separated by TAB, rows by
// LF. A cell holding a TAB, a line break or a double quote is quoted ("..."
// with inner quotes doubled), as spreadsheets do.
class TabSeparatedText {
public:
    using Block = std::vector<std::vector<std::string>>;
    static std::string encode(const Block& block);
    static Block decode(std::string_view text);
};

} // namespace quendal

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// One group of a DXF file: the code line and the value line after it, the
// value without its line end and surrounding blanks.
struct DxfPair {
    int code = 0;
    std::string_view value;
    std::size_t line = 0; // line number of the code line, from 1

    double number() const;
};

// Splits DXF text into group-code/value pairs, so that a value is never taken
// for a code or an entity name. Code lines may be padded with blanks; lines
// end in LF or CR LF.
class DxfPairReader {
public:
    // False with `error` when a code line is not a number (not a text DXF,
    // or a damaged one). A code without a value line at the end is dropped.
    static bool split(std::string_view text, std::vector<DxfPair>& pairs, std::string& error);
};

} // namespace quendal

/*
 * Turns DXF text into a list of group-code/value pairs. split() walks the text two lines at a time
 * with nextLine(), trims each line with trimmed(), parses the first line as an integer code and
 * keeps the second as a view into the text, so the text must outlive the pairs. DxfPair::number()
 * converts a value to a double when asked.
 */
#include "motion/dxf_pair_reader.h"

#include <charconv>
#include <cstring>

namespace quendal {

namespace {

// Strips spaces, tabs and the CR of a CR LF line end from both sides; a line of blanks only gives
// an empty view.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// The next line (without its LF) from `pos`; false at the end of the text.
bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
    if (pos >= text.size()) {
        return false;
    }
    const void* lf = std::memchr(text.data() + pos, '\n', text.size() - pos);
    const std::size_t end =
        lf == nullptr ? text.size()
                      : static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    line = text.substr(pos, end - pos);
    // Moves past the LF. On a last line without an LF, pos becomes size + 1, which the check above
    // still treats as the end.
    pos = end + 1;
    return true;
}

} // namespace

double DxfPair::number() const {
    std::string_view text = value;
    // from_chars accepts no leading '+', so it is removed first. Text that is not a number gives
    // 0.0, while a number followed by other characters, as in "1.5x", gives 1.5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double result = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    return parsed.ec == std::errc() ? result : 0.0;
}

bool DxfPairReader::split(std::string_view text, std::vector<DxfPair>& pairs, std::string& error) {
    if (text.starts_with("AutoCAD Binary DXF")) {
        error = "it is a binary DXF file; save it as text (ASCII) DXF";
        return false;
    }
    pairs.reserve(pairs.size() + text.size() / 16);
    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    std::string_view codeLine;
    std::string_view valueLine;
    while (nextLine(text, pos, codeLine)) {
        ++lineNumber;
        const std::string_view code = trimmed(codeLine);
        // A file ending in a line of blanks, such as a lone CR, holds no group there.
        if (code.empty() && pos >= text.size()) {
            break; // blank last line
        }
        DxfPair pair;
        pair.line = lineNumber;
        const auto parsed = std::from_chars(code.data(), code.data() + code.size(), pair.code);
        // The parse must reach the end of the trimmed line, so "10.5" or "10 x" is refused as a
        // code.
        if (code.empty() || parsed.ec != std::errc() || parsed.ptr != code.data() + code.size()) {
            error = "line " + std::to_string(lineNumber) +
                    " should hold a group code but reads \"" + std::string(code.substr(0, 40)) +
                    "\"";
            return false;
        }
        if (!nextLine(text, pos, valueLine)) {
            break;
        }
        ++lineNumber;
        pair.value = trimmed(valueLine);
        pairs.push_back(pair);
    }
    return true;
}

} // namespace quendal

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quendal {

// The description section of a parameter file: per parameter number a header
// "$<number>,<lines>" followed by that many text lines. Blocks are taken in
// order; the number before the comma is not read, and the line count is the
// decimal value of the header's last character only (0 to 9 lines).
class ParameterDescriptions {
public:
    // Number of lines beginning with "$": the parameters per axis.
    static int countHeaders(const std::vector<std::string>& section);

    // Reads one description per header. Returns nullopt with `error` set (naming
    // `source`) when the section has no header or a block announces more lines
    // than the section still holds.
    static std::optional<ParameterDescriptions> read(const std::vector<std::string>& section,
                                                     const std::string& source,
                                                     std::string& error);

    int parametersPerAxis() const { return static_cast<int>(m_texts.size()); }
    // Description of parameter p (1-based), lines joined with CR LF.
    const std::string& text(int p) const { return m_texts.at(static_cast<std::size_t>(p - 1)); }

    // Text lines of a description: one more than its CR LF pairs.
    static int lineCount(const std::string& description);

private:
    std::vector<std::string> m_texts;
};

} // namespace quendal

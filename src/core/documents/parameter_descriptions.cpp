/*
 * Parses the description section of a parameter file into one CR LF-joined text per header, and
 * counts the lines of a description. read takes its block count from countHeaders and each block's
 * size from announcedLines. lineCount measures a text the way a header announces it.
 */
#include "documents/parameter_descriptions.h"

#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

int ParameterDescriptions::countHeaders(const std::vector<std::string>& section) {
    int count = 0;
    for (const std::string& line : section)
        count += !line.empty() && line.front() == '$';
    return count;
}

static std::size_t announcedLines(const std::string& header) {
    const char last = header.empty() ? '\0' : header.back();
    // Only the final character counts: "$3,12" announces 2 lines, and a non-digit last character
    // announces 0.
    return last >= '0' && last <= '9' ? static_cast<std::size_t>(last - '0') : 0;
}

std::optional<ParameterDescriptions> ParameterDescriptions::read(
    const std::vector<std::string>& section, const std::string& source, std::string& error) {
    const int count = countHeaders(section);
    if (count == 0) {
        error = formatText(tr(sid::NoParameterDescriptions), {source});
        return std::nullopt;
    }
    ParameterDescriptions result;
    std::size_t header = 0;
    for (int p = 1; p <= count; ++p) {
        // A block is taken at index header, wherever the previous block ended, without checking
        // that this line starts with "$". E.g. {"$1,2","a","b","$2,0"}: block 1 has 2 lines with 3
        // remaining, giving "a\r\nb", and header moves to 3; block 2 has 0 lines with 0 remaining,
        // giving "".
        const std::size_t lines = header < section.size() ? announcedLines(section[header]) : 0;
        const std::size_t remaining = header < section.size() ? section.size() - header - 1 : 0;
        if (header >= section.size() || lines > remaining) {
            error = formatText(tr(sid::DescriptionBlockTooLong),
                               {source, std::to_string(p), std::to_string(lines),
                                std::to_string(remaining)});
            return std::nullopt;
        }
        std::string text;
        for (std::size_t i = 1; i <= lines; ++i) {
            if (i > 1)
                text += "\r\n";
            text += section[header + i];
        }
        result.m_texts.push_back(std::move(text));
        header += lines + 1;
    }
    return result;
}

int ParameterDescriptions::lineCount(const std::string& description) {
    int pairs = 0;
    for (std::size_t at = description.find("\r\n"); at != std::string::npos;
         at = description.find("\r\n", at + 2))
        ++pairs;
    return pairs + 1;
}

} // namespace quendal

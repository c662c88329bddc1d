#include "app/file_dialog_filter.h"

#include <sstream>

namespace quendal {

namespace {

std::vector<std::string> splitBars(const std::string& filter) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(filter);
    while (std::getline(in, part, '|'))
        parts.push_back(part);
    return parts;
}

// "*.HEX;*.BIN" lists several patterns; the toolkit separates them by blanks.
std::string blankSeparated(std::string patterns) {
    for (char& c : patterns)
        if (c == ';')
            c = ' ';
    return patterns;
}

} // namespace

std::vector<FileDialogFilter::Entry> FileDialogFilter::parse(const std::string& filter) {
    const std::vector<std::string> parts = splitBars(filter);
    std::vector<Entry> entries;
    // The closing "||" leaves empty parts; a pair ends the list at the first empty description.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;
        entries.push_back({parts[i], blankSeparated(parts[i + 1])});
    }
    return entries;
}

std::string FileDialogFilter::toToolkit(const std::string& filter) {
    std::string out;
    for (const Entry& entry : parse(filter)) {
        if (!out.empty())
            out += ";;";
        // The toolkit reads the patterns from the last parentheses of an entry.
        const bool showsPatterns =
            entry.description.find('(' + entry.patterns + ')') != std::string::npos;
        out += showsPatterns ? entry.description : entry.description + " (" + entry.patterns + ")";
    }
    return out;
}

} // namespace quendal

/*
 * Reads a program file line by line into a ProgramSource, and holds the small text rules for
 * program names: a proposal taken from a title, cutting to the controller's length, and blank
 * trimming and padding.
 */
#include "transfer/program_source.h"

#include "documents/text_file.h"

#include <fstream>

namespace quendal {

std::optional<ProgramSource> ProgramSource::readFile(const std::filesystem::path& path) {
    std::ifstream in;
    if (!openForReading(path, in))
        return std::nullopt;
    ProgramSource source;
    source.proposedName = path.filename().string();
    std::string line;
    while (std::getline(in, line)) {
        // After getline only the CR of a CR LF line end is left, and it is dropped so both kinds
        // of line end read alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '$')
            break;
        source.lines.push_back(line);
    }
    // bad() marks a read error, while reaching the end of the file sets only eof and fail, so a
    // normal end returns the lines.
    if (in.bad())
        return std::nullopt;
    return source;
}

std::string proposedProgramName(const std::string& title) {
    const std::size_t length = title.size();
    // The '.' is searched from the fourth character from the end: "A.BCDE" keeps its name, while
    // "READ.ME1" becomes "READ".
    if (length >= 4 && title.find('.', length - 4) != std::string::npos)
        return title.substr(0, length - 4);
    return title;
}

int programNameLength(ControllerType type) {
    return type == ControllerType::PrqAlpha ? 6 : 8;
}

std::string fitProgramName(std::string name, ControllerType type) {
    const auto length = static_cast<std::size_t>(programNameLength(type));
    if (name.size() > length)
        name.resize(length);
    return name;
}

std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string trimTrailingBlanks(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string padBlanks(const std::string& text, std::size_t width) {
    if (text.size() >= width)
        return text;
    return text + std::string(width - text.size(), ' ');
}

} // namespace quendal

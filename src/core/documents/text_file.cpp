/*
 * Small file helpers: opening a path for reading while refusing folders, reading a whole file into
 * lines split as TextDocument splits them, and an ASCII case-insensitive suffix test.
 * readTextLines() builds on openForReading() and reports each failure as strerror(errno) text.
 */
#include "documents/text_file.h"

#include "documents/text_document.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quendal {

bool openForReading(const std::filesystem::path& path, std::ifstream& in,
                    std::ios::openmode mode) {
    std::error_code ignored;
    // If the path's status cannot be read, is_directory() reports false and the open below
    // decides.
    if (std::filesystem::is_directory(path, ignored)) {
        errno = EISDIR;
        return false;
    }
    in.open(path, mode);
    return static_cast<bool>(in);
}

bool readTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                   std::string& error) {
    std::ifstream in;
    if (!openForReading(path, in)) {
        error = std::strerror(errno);
        return false;
    }
    // A read error surfaces from the stream buffer as an exception, not as badbit.
    try {
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        lines = TextDocument::splitLines(bytes);
    } catch (const std::ios_base::failure&) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (suffix.size() > text.size())
        return false;
    // Only ASCII letters are folded. "PROG.TXT" ends with ".txt", and an empty suffix matches
    // every text.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (lower(tail[i]) != lower(suffix[i]))
            return false;
    return true;
}

} // namespace quendal

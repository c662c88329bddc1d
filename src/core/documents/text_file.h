#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// 8-bit text files with CR LF line ends, as the documents store them.
// A line ends at LF; a CR just before it is dropped. A last line without LF
// counts when it is not empty.
std::vector<std::string> splitTextLines(std::string_view bytes);

// Reads all lines of a file; false with `error` set when it cannot be read.
bool readTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                   std::string& error);

// Removes leading and trailing space characters (tabs stay).
std::string trimBlanks(std::string_view text);

bool endsWithNoCase(std::string_view text, std::string_view suffix);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`,
// so a failed write never leaves a half-written document.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);

} // namespace quendal

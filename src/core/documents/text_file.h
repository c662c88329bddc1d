#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// Reads a file's lines as they stand (see TextDocument::splitLines); false
// with `error` set when it cannot be read.
bool readTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                   std::string& error);

// Opens a file for reading. A folder is refused (errno EISDIR): it would open
// as a stream that reads as empty, or whose end lies at the largest offset.
bool openForReading(const std::filesystem::path& path, std::ifstream& in,
                    std::ios::openmode mode = std::ios::binary);

bool endsWithNoCase(std::string_view text, std::string_view suffix);

} // namespace quendal

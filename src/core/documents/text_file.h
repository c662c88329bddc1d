#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// Reads a file's lines as they stand (see TextDocument::splitLines); false
// with `error` set when it cannot be read.
bool readTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                   std::string& error);

bool endsWithNoCase(std::string_view text, std::string_view suffix);

} // namespace quendal

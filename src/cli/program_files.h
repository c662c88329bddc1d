#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quendal::cli {

// Writes program lines as a program file (every line ended by CR LF) through a
// temporary file renamed over the target, so an existing file survives a failure.
bool writeProgramFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      std::string& error);

} // namespace quendal::cli

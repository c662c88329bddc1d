#pragma once

#include <filesystem>
#include <string>

namespace bench {

// The whole file's bytes, read the plain way: what opening is measured against.
std::string readFileBytes(const std::filesystem::path& path);

// Drops the file from the page cache, so that the next read comes from the
// disk as when a file is opened the first time.
void evictFromPageCache(const std::filesystem::path& path);

} // namespace bench

/*
 * Gives the benchmarks a plain whole-file read, where an ifstream opened at its end lets tellg
 * size the buffer, and an eviction from the page cache through posix_fadvise for cold reads.
 */
#include "file_bytes.h"

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace bench {

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void evictFromPageCache(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

} // namespace bench

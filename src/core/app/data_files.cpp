#include "app/data_files.h"

#include <cstdlib>
#include <initializer_list>
#include <system_error>

namespace quendal {

std::filesystem::path executableDir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

namespace {

std::optional<std::filesystem::path> firstFile(std::initializer_list<std::filesystem::path> candidates) {
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& relative) {
    if (const char* dataDir = std::getenv("QUENDAL_DATA_DIR"); dataDir && *dataDir)
        return firstFile({std::filesystem::path(dataDir) / relative});
    return firstFile({
        executableDir() / relative,
        // An installation moved as a whole: <prefix>/bin and <prefix>/share.
        executableDir().parent_path() / "share" / "quendal-vode" / relative,
        std::filesystem::path(QUENDAL_INSTALL_DATA_DIR) / relative,
        std::filesystem::path(QUENDAL_SOURCE_DATA_DIR) / relative,
    });
}

} // namespace quendal

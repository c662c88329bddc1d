/*
 * Finds data files shipped with the program by probing candidate folders in a fixed order.
 */
#include "app/data_files.h"

#include <cstdlib>
#include <system_error>

namespace quendal {

std::filesystem::path executableDir() {
    std::error_code error;
    // Reads the Linux /proc/self/exe link; if that fails, the current working directory stands in.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

std::vector<std::filesystem::path> dataSearchFolders() {
    // A variable that is set but empty counts as unset.
    if (const char* dataDir = std::getenv("QUENDAL_DATA_DIR"); dataDir && *dataDir)
        return {std::filesystem::path(dataDir)};
    return {
        executableDir(),
        // An installation moved as a whole: <prefix>/bin and <prefix>/share.
        executableDir().parent_path() / "share" / "quendal-vode",
        std::filesystem::path(QUENDAL_INSTALL_DATA_DIR),
        std::filesystem::path(QUENDAL_SOURCE_DATA_DIR),
    };
}

std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& relative) {
    for (const auto& folder : dataSearchFolders()) {
        std::error_code error;
        const auto candidate = folder / relative;
        // The error_code overload does not throw: a missing or unreadable candidate gives false,
        // and the next folder is tried.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

} // namespace quendal

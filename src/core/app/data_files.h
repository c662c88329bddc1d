#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace quendal {

// The folder of the running executable.
std::filesystem::path executableDir();

// Finds a data file shipped with the program, e.g. "Parameter/E_VKL.PAR":
// next to the executable first, then in the data folder of the installation
// the executable sits in (../share/quendal-vode), then in the configured
// installation's data folder, then in the source tree it was built from.
// With QUENDAL_DATA_DIR set, only that folder is searched.
std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& relative);

// The folders findDataFile() searches, in its order.
std::vector<std::filesystem::path> dataSearchFolders();

} // namespace quendal

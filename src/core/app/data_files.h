#pragma once

#include <filesystem>
#include <optional>

namespace quendal {

// The folder of the running executable.
std::filesystem::path executableDir();

// Finds a data file shipped with the program, e.g. "Parameter/E_VKL.PAR":
// next to the executable first, then in the installed data folder, then in
// the data folder of the source tree the program was built from.
std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& relative);

} // namespace quendal

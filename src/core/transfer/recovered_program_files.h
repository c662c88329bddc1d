#pragma once

#include "transfer/transfer_context.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

// Writes programs that could not be put back on the controller into a
// folder, one "NAME.apr" file each (lines ended by CR LF), every file
// replaced atomically.
class RecoveredProgramFiles {
public:
    // The file name of a program: its name with characters that would leave
    // the folder or hide the file ('/', NUL, a leading '.') replaced by '_'.
    static std::string fileNameOf(const std::string& programName);
    // False with `error` naming the file at the first file that failed.
    static bool write(const std::filesystem::path& folder,
                      const std::vector<RecoveredProgram>& programs, std::string& error);

    // Makes a new "quendal-rescued-<seconds>" folder under `base`; nullopt
    // with `error` set when that fails.
    static std::optional<std::filesystem::path> makeRescueFolder(const std::filesystem::path& base,
                                                                 std::string& error);
};

} // namespace quendal

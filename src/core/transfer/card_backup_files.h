#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quendal {

struct CardBackup;

// Writes a backup that could not be put back on the controller into a
// folder: one "NAME.apr" per program, "parameters.apa" and "registers.are",
// each in the format the editors open, every file replaced atomically.
class CardBackupFiles {
public:
    static constexpr const char* kParameterFile = "parameters.apa";
    static constexpr const char* kRegisterFile = "registers.are";

    // False with `error` naming the file at the first file that failed.
    static bool write(const std::filesystem::path& folder, const CardBackup& backup,
                      std::string& error);
    // The ".apa" text of a parameter set: the values, then one empty
    // description block per parameter number.
    static std::string parameterText(const std::vector<std::string>& values, int perAxis);
};

} // namespace quendal

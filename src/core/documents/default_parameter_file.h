#pragma once

#include "app/string_table.h"
#include "link/controller_type.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

// The parameter file shipped for each controller family and language, from
// which a new parameter document takes its values and descriptions.
class DefaultParameterFile {
public:
    // "Parameter/E_VKL.PAR" and the like: "D" for German, "E" otherwise.
    static std::filesystem::path relativePath(ControllerType type, Language language);
    // Where the file is found (see findDataFile); nullopt when it is nowhere.
    static std::optional<std::filesystem::path> locate(ControllerType type, Language language);

    // Reads a default file: lines trimmed of blanks up to the first line that
    // begins with "$" become values; that line and all after it, unchanged,
    // the description list. False when the file cannot be read.
    static bool read(const std::filesystem::path& path, std::vector<std::string>& values,
                     std::vector<std::string>& descriptions);
};

} // namespace quendal

#pragma once

#include "transfer/transfer_context.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quendal::cli {

// The files a program command writes under its output folder: programs
// received from the controller, and programs that were taken off a VKL
// controller and could not be put back (in a "quendal-rescued-…" folder).
class CliProgramFiles {
public:
    explicit CliProgramFiles(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // Checks that files can be made in the folder before anything is sent or
    // deleted; false with the folder and the reason written to `err`.
    bool checkFolder(std::ostream& err, const std::string& hint) const;
    // Hooks that write received and rescued programs; they refer to this object.
    TransferHooks hooks(AppState& state);

    const std::vector<std::string>& written() const { return m_written; }
    // The file that could not be written and why; empty when all were.
    const std::string& writeError() const { return m_writeError; }

private:
    std::filesystem::path m_folder;
    std::vector<std::string> m_written;
    std::string m_writeError;
};

} // namespace quendal::cli

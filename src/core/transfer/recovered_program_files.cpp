/*
 * Saves programs as .apr files in a folder, building each file's text with ProgramFileFormat and
 * writing it through AtomicFileWriter; makeRescueFolder makes a new folder named by the current
 * time.
 */
#include "transfer/recovered_program_files.h"

#include "documents/atomic_file_writer.h"
#include "documents/program_file_format.h"

#include <chrono>

namespace quendal {

std::string RecoveredProgramFiles::fileNameOf(const std::string& programName) {
    // An empty name becomes "_", so front() below always has a character to look at; ".A/B"
    // becomes "_A_B.apr".
    std::string name = programName.empty() ? std::string("_") : programName;
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.front() == '.')
        name.front() = '_';
    return name + ".apr";
}

bool RecoveredProgramFiles::write(const std::filesystem::path& folder,
                                  const std::vector<RecoveredProgram>& programs,
                                  std::string& error) {
    // Files are written in list order and the first failure stops the loop; the files written
    // before it stay in the folder.
    for (const RecoveredProgram& program : programs) {
        std::string content;
        for (const std::string& line : program.lines)
            ProgramFileFormat::appendProgramLine(content, line);
        AtomicFileWriter writer;
        const std::filesystem::path file = folder / fileNameOf(program.name);
        if (!writer.write(file, content)) {
            error = file.string() + ": " + writer.error();
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path>
RecoveredProgramFiles::makeRescueFolder(const std::filesystem::path& base, std::string& error) {
    // The folder's number is the count of seconds since the system clock's epoch.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const auto folder = base / ("quendal-rescued-" + std::to_string(stamp));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    return folder;
}

} // namespace quendal

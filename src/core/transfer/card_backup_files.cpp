/*
 * Writes each part of a CardBackup that is present into a folder. Programs are written through
 * RecoveredProgramFiles, and parameter and register values one per CRLF-ended line. Each file goes
 * through AtomicFileWriter. Work stops at the first failure, with `error` as the path, a colon and
 * the writer's message.
 */
#include "transfer/card_backup_files.h"

#include "documents/atomic_file_writer.h"
#include "documents/parameter_descriptions.h"
#include "transfer/card_backup.h"
#include "transfer/recovered_program_files.h"

namespace quendal {

namespace {

std::string valueLines(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values)
        text.append(value).append("\r\n");
    return text;
}

bool writeFile(const std::filesystem::path& file, const std::string& content, std::string& error) {
    AtomicFileWriter writer;
    if (writer.write(file, content))
        return true;
    error = file.string() + ": " + writer.error();
    return false;
}

} // namespace

std::string CardBackupFiles::parameterText(const std::vector<std::string>& values, int perAxis) {
    std::string text = valueLines(values);
    // Each parameter number gets a "$<n>,<lines>" header and an empty line, where lines is the
    // description line count for an empty description; perAxis 2 gives "$1,…" and "$2,…".
    const std::string lines = std::to_string(ParameterDescriptions::lineCount(std::string()));
    for (int i = 1; i <= perAxis; ++i)
        text.append("$").append(std::to_string(i)).append(",").append(lines).append("\r\n\r\n");
    return text;
}

bool CardBackupFiles::write(const std::filesystem::path& folder, const CardBackup& backup,
                            std::string& error) {
    // Programs, then parameters, then registers: a failure leaves every later file unwritten.
    if (backup.programs && !RecoveredProgramFiles::write(folder, *backup.programs, error))
        return false;
    if (backup.parameters &&
        !writeFile(folder / kParameterFile,
                   parameterText(*backup.parameters, backup.parametersPerAxis), error))
        return false;
    return !backup.registers ||
           writeFile(folder / kRegisterFile, valueLines(*backup.registers), error);
}

} // namespace quendal

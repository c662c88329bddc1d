#include "transfer/recovered_program_files.h"

#include "documents/atomic_file_writer.h"
#include "documents/program_file_format.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quendal {

namespace {
// Rescued programs are small; less free space than this means the disk is full.
constexpr std::uintmax_t kMinimumFreeBytes = 1024 * 1024;
} // namespace

std::string RecoveredProgramFiles::fileNameOf(const std::string& programName) {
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

bool RecoveredProgramFiles::folderUsable(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + ": " +
                (std::filesystem::exists(folder, ec) ? "not a folder" : "no such folder");
        return false;
    }
    std::string pattern = (folder / ".quendal-write-check.XXXXXX").string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = folder.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(pattern.c_str());
    const auto space = std::filesystem::space(folder, ec);
    if (!ec && space.available < kMinimumFreeBytes) {
        error = folder.string() + ": " + std::strerror(ENOSPC);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path>
RecoveredProgramFiles::makeRescueFolder(const std::filesystem::path& base, std::string& error) {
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

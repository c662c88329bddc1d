/*
 * Writes program lines to path plus ".part" with CR LF endings, then renames that file over the
 * target. On either failure the temporary file is removed and error names the target with the
 * reason.
 */
#include "program_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quendal::cli {

bool writeProgramFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      std::string& error) {
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << "\r\n";
        // Flushing before the check makes a write error show up while out is still open, not only
        // at close.
        out.flush();
        if (!out) {
            error = path.string() + ": " + std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace quendal::cli

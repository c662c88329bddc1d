/*
 * Reads a firmware file whole into a string under a size cap and checks the VKL end mark on the
 * loaded text. read refuses in this order: a file that cannot be opened, a directory, one over the
 * limit, a stream error, then an empty file. Each refusal returns nullopt and puts its own
 * formatted message in `message`.
 */
#include "transfer/firmware_file.h"

#include "app/firmware_string_ids.h"
#include "app/string_table.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace quendal {

std::optional<std::string> FirmwareFile::read(const std::filesystem::path& path, std::size_t limit,
                                              std::string& message) {
    const std::string name = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = formatText(tr(sid::FirmwareCannotOpen), {name, std::strerror(errno)});
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        message = formatText(tr(sid::FirmwareCannotOpen), {name, std::strerror(EISDIR)});
        return std::nullopt;
    }
    // Read up to one byte past the limit: a larger file is refused, not cut.
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // gcount gives what was really read: a 1,000-byte file with limit 500,000 shrinks the buffer
    // from 500,001 to 1,000 bytes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit) {
        // If the size cannot be queried, the message shows "> limit" instead of the size.
        const auto size = std::filesystem::file_size(path, ec);
        message = formatText(tr(sid::FirmwareFileTooLarge),
                             {name, ec ? "> " + std::to_string(limit) : std::to_string(size),
                              std::to_string(limit)});
        return std::nullopt;
    }
    if (in.bad()) {
        message = formatText(tr(sid::FirmwareCannotOpen), {name, std::strerror(EIO)});
        return std::nullopt;
    }
    if (bytes.empty()) {
        message = formatText(tr(sid::FirmwareEmptyFile), {name});
        return std::nullopt;
    }
    return bytes;
}

bool FirmwareFile::hasVklMark(std::string_view file) {
    // Dropping trailing 0x1A bytes first means the mark is measured back from the last other byte.
    while (!file.empty() && file.back() == 0x1A)
        file.remove_suffix(1);
    if (file.size() < 25)
        return false;
    const std::string_view mark = file.substr(file.size() - 25, 8);
    for (const char c : mark)
        if (c != 'A' && c != 'a')
            return false;
    return true;
}

} // namespace quendal

#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quendal {

// Replaces a file's contents without ever leaving it half written: the bytes
// go to a temporary file beside it, which is flushed to disk and then renamed
// over the old file. When anything fails the old file stays as it was, the
// temporary file is removed and error() tells why.
// Only regular files are replaced: a terminal, a device or a named pipe (or a
// link to one) is written to in place, other kinds are refused, and "-" or
// "/dev/stdout" write to standard output.
class AtomicFileWriter {
public:
    // write(2)-like; tests inject one that fails part-way.
    using WriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

    AtomicFileWriter() = default;
    explicit AtomicFileWriter(WriteFunction write) : m_write(std::move(write)) {}

    bool write(const std::filesystem::path& path, std::string_view bytes);
    const std::string& error() const { return m_error; }
    static bool isStandardOutput(const std::filesystem::path& path);
    // Whether new files can be made in `folder` (it exists, a file can be
    // created there and some space is free), checked by creating and
    // removing a file; false with `error` naming the folder and the reason.
    static bool canCreateIn(const std::filesystem::path& folder, std::string& error);

private:
    bool fail(const std::string& what, int errorNumber);
    int writeAll(int fd, std::string_view bytes);
    bool writeInPlace(const std::filesystem::path& path, mode_t type, std::string_view bytes);

    WriteFunction m_write;
    std::string m_error;
};

} // namespace quendal

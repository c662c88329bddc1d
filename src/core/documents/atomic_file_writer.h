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
class AtomicFileWriter {
public:
    // write(2)-like; tests inject one that fails part-way.
    using WriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

    AtomicFileWriter() = default;
    explicit AtomicFileWriter(WriteFunction write) : m_write(std::move(write)) {}

    bool write(const std::filesystem::path& path, std::string_view bytes);
    const std::string& error() const { return m_error; }

private:
    bool fail(const std::string& what, int errorNumber);

    WriteFunction m_write;
    std::string m_error;
};

} // namespace quendal

#include "documents/atomic_file_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quendal {

namespace {
// Less free space than this means the disk is full for the files written here.
constexpr std::uintmax_t kMinimumFreeBytes = 1024 * 1024;

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Permissions for the new file: those of the file it replaces, else the usual 0666 & ~umask.
mode_t permissionsFor(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    return 0666 & ~currentUmask();
}

// The file a symbolic link points to, so that renaming over it keeps the
// link; a dangling link is replaced like a file.
std::filesystem::path fileBehind(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
        return path;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target;
}
} // namespace

bool AtomicFileWriter::fail(const std::string& what, int errorNumber) {
    m_error = what + ": " + std::strerror(errorNumber);
    return false;
}

// 0 when every byte went out, else the errno of the failure.
int AtomicFileWriter::writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = m_write ? m_write(fd, bytes.data() + done, bytes.size() - done)
                                  : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// A terminal, a device such as /dev/null or a named pipe is written to as it
// is: replacing it by a file would destroy it. A pipe nobody reads is refused
// rather than waited on; block devices and sockets are refused.
bool AtomicFileWriter::writeInPlace(const std::filesystem::path& path, mode_t type,
                                    std::string_view bytes) {
    if (S_ISDIR(type))
        return fail(path.string(), EISDIR);
    if (!S_ISCHR(type) && !S_ISFIFO(type)) {
        m_error = path.string() + ": not a file, a terminal or a pipe; give a file name";
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENXIO) {
        m_error = path.string() + ": no program is reading this pipe";
        return false;
    }
    if (fd < 0)
        return fail(path.string(), errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int err = writeAll(fd, bytes);
    ::close(fd);
    return err == 0 || fail(path.string(), err);
}

bool AtomicFileWriter::isStandardOutput(const std::filesystem::path& path) {
    return path == "-" || path == "/dev/stdout";
}

bool AtomicFileWriter::write(const std::filesystem::path& named, std::string_view bytes) {
    m_error.clear();
    if (isStandardOutput(named)) {
        const int err = writeAll(STDOUT_FILENO, bytes);
        return err == 0 || fail("standard output", err);
    }
    const std::filesystem::path path = fileBehind(named);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return writeInPlace(path, st.st_mode, bytes);
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (directory / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(pattern.substr(0, pattern.size() - 7), errno);
    const std::string temporary(name.data());

    auto abandon = [&](int errorNumber) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(path.string(), errorNumber);
    };

    if (const int err = writeAll(fd, bytes))
        return abandon(err);
    if (::fchmod(fd, permissionsFor(path)) != 0 || ::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        return fail(path.string(), err);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        return fail(path.string(), err);
    }
    return true;
}

bool AtomicFileWriter::canCreateIn(const std::filesystem::path& folder, std::string& error) {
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

} // namespace quendal

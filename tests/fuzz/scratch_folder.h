#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace quendal::fuzz {

// A folder of this process for the files a target writes and reads back, in
// memory (/dev/shm) where there is one, so that millions of runs cost no
// disk. Removed when the process ends normally.
class ScratchFolder {
public:
    static ScratchFolder& instance() {
        static ScratchFolder folder;
        return folder;
    }

    std::filesystem::path path(const std::string& name) const { return m_path / name; }

    // Writes `bytes` to the file `name` in the folder and returns its path.
    std::filesystem::path file(const std::string& name, std::string_view bytes) const {
        const auto at = path(name);
        std::ofstream out(at, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return at;
    }

    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    ScratchFolder() {
        const std::filesystem::path shm("/dev/shm");
        std::error_code error;
        const auto base = std::filesystem::is_directory(shm, error)
                              ? shm
                              : std::filesystem::temp_directory_path();
        m_path = base / ("quendal-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_path);
    }

    std::filesystem::path m_path;
};

} // namespace quendal::fuzz

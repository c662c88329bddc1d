/*
 * Holds up to six recent file paths, newest first, and writes the whole list back to the profile
 * store after every change.
 */
#include "app/recent_files.h"

#include <algorithm>
#include <filesystem>

namespace quendal {

namespace {
constexpr const char* kSection = "Recent File List";
std::string fileKey(std::size_t index) {
    return "File" + std::to_string(index + 1);
}
} // namespace

RecentFiles::RecentFiles(ProfileStore& store) : m_store(store) {
    for (std::size_t i = 0; i < kSize; ++i) {
        const auto path = m_store.readString(kSection, fileKey(i));
        // Missing or empty keys are skipped, so with File2 blank, File3 moves up to second place.
        if (path && !path->empty())
            m_entries.push_back(*path);
    }
}

void RecentFiles::add(const std::string& path) {
    // Removing an equal path first makes re-adding move it to the front instead of listing it
    // twice.
    std::erase(m_entries, path);
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > kSize)
        m_entries.resize(kSize);
    save();
}

void RecentFiles::remove(const std::string& path) {
    std::erase(m_entries, path);
    save();
}

void RecentFiles::forgetIfMissing(const std::string& path) {
    std::error_code error;
    // When the existence check itself fails, the entry stays listed.
    if (!std::filesystem::exists(path, error) && !error)
        remove(path);
}

void RecentFiles::save() {
    // Unused keys get empty text, so entries dropped earlier do not come back on the next load.
    for (std::size_t i = 0; i < kSize; ++i)
        m_store.writeString(kSection, fileKey(i), i < m_entries.size() ? m_entries[i] : "");
}

} // namespace quendal

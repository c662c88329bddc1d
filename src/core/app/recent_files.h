#pragma once

#include "app/profile_store.h"

#include <string>
#include <vector>

namespace quendal {

// The most-recently-used file list: six entries, newest first, kept in the
// "Recent File List" section as "File1" to "File6".
class RecentFiles {
public:
    static constexpr std::size_t kSize = 6;

    explicit RecentFiles(ProfileStore& store);

    void add(const std::string& path);
    void remove(const std::string& path);
    // After an entry failed to open: drops it when its file is gone, so the
    // list does not keep offering it. A file that exists stays listed.
    void forgetIfMissing(const std::string& path);
    const std::vector<std::string>& entries() const { return m_entries; }

private:
    void save();

    ProfileStore& m_store;
    std::vector<std::string> m_entries;
};

} // namespace quendal

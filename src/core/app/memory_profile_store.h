#pragma once

#include "app/profile_store.h"

#include <map>
#include <utility>

namespace quendal {

// Settings kept in memory only: for tests and for runs that must not touch
// the user's settings.
class MemoryProfileStore final : public ProfileStore {
public:
    std::optional<std::string> readString(std::string_view section,
                                          std::string_view key) const override;
    void writeString(std::string_view section, std::string_view key,
                     const std::string& value) override;

    bool contains(std::string_view section, std::string_view key) const;
    std::size_t writes() const { return m_writes; }

private:
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> m_values;
    std::size_t m_writes = 0;
};

} // namespace quendal

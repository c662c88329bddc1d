#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendal {

// The per-user settings store, seen by the core as sections of keyed values.
// The desktop program keeps them with QSettings, tests in memory.
class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    virtual std::optional<std::string> readString(std::string_view section,
                                                  std::string_view key) const = 0;
    virtual void writeString(std::string_view section, std::string_view key,
                             const std::string& value) = 0;
    // Integers are kept as their decimal text unless the store has a better form.
    virtual std::optional<int> readInt(std::string_view section, std::string_view key) const;
    virtual void writeInt(std::string_view section, std::string_view key, int value);
};

} // namespace quendal

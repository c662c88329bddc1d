#include "app/profile_store.h"

#include <charconv>

namespace quendal {

// Leading blanks are skipped but tabs are not, and the number ends at the last digit, so "12 px"
// gives 12. "+5", "abc" or a value beyond int give nullopt.
std::optional<int> ProfileStore::readInt(std::string_view section, std::string_view key) const {
    const std::optional<std::string> text = readString(section, key);
    if (!text)
        return std::nullopt;
    int value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin != end && *begin == ' ')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin)
        return std::nullopt;
    return value;
}

void ProfileStore::writeInt(std::string_view section, std::string_view key, int value) {
    // Stores decimal text, which readInt reads back.
    writeString(section, key, std::to_string(value));
}

} // namespace quendal

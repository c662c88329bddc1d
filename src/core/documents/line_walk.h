#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quendal {

// Calls take(start, length) for every line of 8-bit text: a line ends at LF,
// a CR just before the LF is dropped, and text after the last LF is a line
// of its own. `start` and `length` are byte positions in `bytes`.
template <typename Take> void forEachLine(std::string_view bytes, Take&& take) {
    const char* const begin = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    while (start < size) {
        const void* lf = std::memchr(begin + start, '\n', size - start);
        if (!lf) {
            take(start, size - start);
            return;
        }
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
        const std::size_t lineEnd = end > start && begin[end - 1] == '\r' ? end - 1 : end;
        take(start, lineEnd - start);
        start = end + 1;
    }
}

} // namespace quendal

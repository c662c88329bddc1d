#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quendal {

#if defined(__SSE2__)
// Bit i set where data[i] == byte, for the 64 bytes from `data`.
inline std::uint64_t byteMask64(const char* data, char byte) {
    const __m128i wanted = _mm_set1_epi8(byte);
    const auto maskOf = [&](std::size_t from) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted))));
    };
    return maskOf(0) | maskOf(16) << 16 | maskOf(32) << 32 | maskOf(48) << 48;
}
#endif

// Calls found(position) for every LF in `bytes`, in order. Program files
// have short lines, so this looks at 64 bytes at a time where it can
// instead of searching anew for every line.
template <typename Found> void forEachLineFeed(std::string_view bytes, Found&& found) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0;
#if defined(__SSE2__)
    // 64 bytes per round: fewer rounds that find no LF or end unpredictably.
    for (; at + 64 <= size; at += 64) {
        std::uint64_t mask = byteMask64(data + at, '\n');
        while (mask != 0) {
            found(at + static_cast<std::size_t>(__builtin_ctzll(mask)));
            mask &= mask - 1;
        }
    }
#endif
    while (at < size) {
        const void* lf = std::memchr(data + at, '\n', size - at);
        if (!lf)
            return;
        const auto position = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
        found(position);
        at = position + 1;
    }
}

// Calls take(start, length) for every line of 8-bit text: a line ends at LF,
// a CR just before the LF is dropped, and text after the last LF is a line
// of its own. `start` and `length` are byte positions in `bytes`.
template <typename Take> void forEachLine(std::string_view bytes, Take&& take) {
    const char* const data = bytes.data();
    std::size_t start = 0;
    forEachLineFeed(bytes, [&](std::size_t end) {
        const std::size_t lineEnd = end > start && data[end - 1] == '\r' ? end - 1 : end;
        take(start, lineEnd - start);
        start = end + 1;
    });
    if (start < bytes.size())
        take(start, bytes.size() - start);
}

} // namespace quendal

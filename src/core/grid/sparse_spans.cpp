/*
 * Builds a compact LazySpans from (source, span) pairs. The constructor sorts the pairs, keeps the
 * last one for each source and marks each kept source in a bitmap. It then stores, per 64-bit
 * word, the number of set bits before that word. at() finds a span by rank: the word's prefix
 * count plus the set bits below the source's bit, so a lookup needs no search.
 */
#include "grid/sparse_spans.h"

#include <algorithm>

namespace quendal {

SparseSpans::SparseSpans(std::size_t size, std::vector<Entry> entries)
    : m_size(size), m_present((size + 63) / 64, 0), m_before(m_present.size(), 0) {
    const auto bySource = [](const Entry& a, const Entry& b) { return a.source < b.source; };
    // Sorting is skipped when the entries are already in order. The stable sort keeps the given
    // order among equal sources, so the last one given stays last.
    if (!std::is_sorted(entries.begin(), entries.end(), bySource))
        std::stable_sort(entries.begin(), entries.end(), bySource);
    m_spans.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // Once sorted, every later entry is also out of range, so the loop stops here.
        if (entry.source >= size)
            break;
        // Sorted stably, the last of equal sources is the one that was given last.
        if (i + 1 < entries.size() && entries[i + 1].source == entry.source)
            continue;
        m_present[entry.source / 64] |= std::uint64_t{1} << (entry.source % 64);
        m_spans.push_back(entry.span);
    }
    std::uint32_t count = 0;
    // Sources 2, 5 and 70 set give m_before {0, 2}.
    for (std::size_t word = 0; word < m_present.size(); ++word) {
        m_before[word] = count;
        count += static_cast<std::uint32_t>(__builtin_popcountll(m_present[word]));
    }
}

TextSpan SparseSpans::at(std::size_t i) const {
    // Sources past size, like unset ones, read as the empty span.
    if (i >= m_size)
        return {};
    const std::uint64_t word = m_present[i / 64];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (!(word & bit))
        return {};
    // For source 5 above, one set bit lies below it, giving m_spans[0 + 1]; for source 70,
    // m_spans[2 + 0].
    const auto below = static_cast<std::size_t>(__builtin_popcountll(word & (bit - 1)));
    return m_spans[m_before[i / 64] + below];
}

} // namespace quendal

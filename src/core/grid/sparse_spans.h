#pragma once

#include "grid/lazy_rows.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace quendal {

// Spans for some of many sources, the others empty: a bit per source and the
// spans of the set ones, found by counting the bits before them.
class SparseSpans : public LazySpans {
public:
    struct Entry {
        std::uint32_t source;
        TextSpan span;
    };

    // `entries` in any order; of two for one source the later one counts.
    // Sources from `size` on are left out.
    SparseSpans(std::size_t size, std::vector<Entry> entries);

    std::size_t size() const override { return m_size; }
    TextSpan at(std::size_t i) const override;

private:
    std::size_t m_size;
    std::vector<std::uint64_t> m_present;   // bit i: source i has a span
    std::vector<std::uint32_t> m_before;    // per word of m_present: set bits before it
    std::vector<TextSpan> m_spans;          // in source order
};

} // namespace quendal

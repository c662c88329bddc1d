#pragma once

#include "grid/text_span.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace quendal {

// The texts of one column by source (see RowSlots), as spans of
// LazyRows::bytes. Sources from size() on read as empty texts.
class LazySpans {
public:
    virtual ~LazySpans() = default;
    virtual std::size_t size() const = 0;
    // The span of source `i` < size().
    virtual TextSpan at(std::size_t i) const = 0;
};

// The texts of one column: source i belongs to row LazyRows::firstRow + i.
struct LazyColumn {
    int column = -1;
    std::shared_ptr<const LazySpans> spans;
};

// Rows that a CellTable keeps compact until one of their cells is written or
// asked for as a whole: every cell is its column's prototype, except for the
// columns listed here, whose texts stay in the shared bytes, and the number
// column, which shows the row's number wherever the row is (from firstRow on).
struct LazyRows {
    std::shared_ptr<const std::string> bytes;
    int firstRow = 0;
    int numberColumn = -1;
    std::vector<LazyColumn> columns;
};

} // namespace quendal

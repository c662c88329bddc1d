#pragma once

#include "grid/text_span.h"

#include <memory>
#include <string>
#include <vector>

namespace quendal {

// The texts of one column for a run of rows, as spans of LazyRows::bytes;
// spans[i] belongs to row LazyRows::firstRow + i.
struct LazyColumn {
    int column = -1;
    std::vector<TextSpan> spans;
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

#pragma once

#include <cstdint>
#include <string>

namespace quendal {

enum class EditKind : std::uint8_t { RowDeleted = 0, RowInserted = 1, CellEdited = 2 };

// One undo or redo step of the program editor.
struct sUnDo {
    std::int32_t row = 0;
    std::int32_t column = 0;
    EditKind kind = EditKind::CellEdited;
    std::string text1; // RowDeleted: the row's program text; CellEdited: the text to put back
    // RowDeleted: the row's comment. RowInserted in the comment column: the
    // comment that the insertion pushed out of the last row (put back on undo).
    std::string text2;
};

} // namespace quendal

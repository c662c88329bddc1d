#pragma once

namespace quendal {

// What an editor asks of the window that shows its CellTable: the in-place
// editor, scrolling and row heights. The grid window implements it; the
// editors' logic only calls it.
class GridControl {
public:
    virtual ~GridControl() = default;

    // Ends a running in-place edit (its end-edit notification runs first).
    virtual void endEdit() = 0;
    // Focuses and shows the cell, starts its in-place edit and selects
    // `length` characters from `start` in it.
    virtual void editCell(int row, int column, int start, int length) = 0;
    virtual void ensureVisible(int row, int column) = 0;
    // The heights of these rows no longer fit their content.
    virtual void fitRows(int first, int last) = 0;
    // The editor font changed: recreate it and fit all rows again.
    virtual void fontChanged() = 0;
};

} // namespace quendal

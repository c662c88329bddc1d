#pragma once

namespace quendal {

// Told about every change of a CellTable, so that a window showing it can follow.
class CellTableObserver {
public:
    virtual ~CellTableObserver() = default;
    // Text or look of the cells in this rectangle changed.
    virtual void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) = 0;
    virtual void rowsAboutToBeInserted(int first, int count) = 0;
    virtual void rowsInserted(int first, int count) = 0;
    virtual void rowsAboutToBeRemoved(int first, int count) = 0;
    virtual void rowsRemoved(int first, int count) = 0;
    virtual void aboutToReset() = 0;
    virtual void reset() = 0;
    virtual void focusChanged(int row, int column) = 0;
};

} // namespace quendal

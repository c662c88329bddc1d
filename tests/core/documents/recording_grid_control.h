#pragma once

#include "documents/quendal_comm_view.h"
#include "grid/cell_table.h"
#include "grid/grid_control.h"

#include <string>
#include <vector>

namespace quendal::test {

// Plays the grid window for the editor logic: keeps an in-place edit state,
// sends begin/end-edit to the view and records what was asked of it.
class RecordingGridControl : public GridControl {
public:
    explicit RecordingGridControl(CellTable& table) : m_table(table) {}
    void attach(CQuendalCommView* view) { m_view = view; }

    void endEdit() override {
        if (!editing)
            return;
        editing = false;
        if (m_view)
            m_view->onEndEdit(editRow, editColumn);
    }
    void editCell(int row, int column, int start, int length) override {
        endEdit();
        m_table.setFocus(row, column);
        editing = true;
        editRow = row;
        editColumn = column;
        selectionStart = start;
        selectionLength = length;
        if (m_view)
            m_view->onBeginEdit(row, column);
    }
    void ensureVisible(int row, int) override { visibleRow = row; }
    void fitRows(int first, int last) override { fitted.emplace_back(first, last); }
    void fontChanged() override { ++fontChanges; }

    // The operator types `text` into the cell at (row, column) and leaves it.
    void typeInto(int row, int column, const std::string& text) {
        editCell(row, column, 0, 0);
        m_table.setText(row, column, text);
        endEdit();
    }

    bool editing = false;
    int editRow = -1;
    int editColumn = -1;
    int selectionStart = -1;
    int selectionLength = -1;
    int visibleRow = -1;
    int fontChanges = 0;
    std::vector<std::pair<int, int>> fitted;

private:
    CellTable& m_table;
    CQuendalCommView* m_view = nullptr;
};

} // namespace quendal::test

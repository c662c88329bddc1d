#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quendal {

class CellTable;
class GridControl;
class Operator;

// The state and steps of the editor's search and replace dialog: where the
// next search starts, the last hit and the history of search texts.
class TextSearch {
public:
    static constexpr std::size_t HistoryDepth = 20;

    int row = 1;
    int column = 1;
    int resumePosition = -1;
    bool found = false;
    int foundPosition = 0;
    std::vector<std::string> history; // newest first
    // Called after replace() changed a cell: the program is then modified.
    std::function<void()> cellReplaced;

    // The search text was edited: start again at the top (the column stays).
    void searchTextEdited();
    // Finds the next occurrence (case-sensitive) from the current state on,
    // row by row and cell by cell, and selects it in the cell's in-place
    // editor. At the end of the rows tells "End of file was reached" and
    // starts over. Returns whether a hit was found.
    bool search(const std::string& text, CellTable& grid, GridControl& control, Operator& op);
    // Replaces the last hit by `replacement` and searches again.
    bool replace(const std::string& text, const std::string& replacement, CellTable& grid,
                 GridControl& control, Operator& op);
    // Cancel button: back to the start.
    void reset();

private:
    void remember(const std::string& text);
};

} // namespace quendal

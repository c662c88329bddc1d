/*
 * Drives the search and replace dialog over a CellTable. search() scans forward from (row, column,
 * resumePosition + 1) through the non-fixed cells. On a hit it stores the cell and offset and
 * selects the match through GridControl::editCell(). replace() relies on that stored hit: it
 * rewrites the cell only if the found text is still there, then moves resumePosition and calls
 * search() again. A scan that runs past the last row tells the operator and returns the state to
 * the top.
 */
#include "documents/text_search.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "grid/cell_table.h"
#include "grid/grid_control.h"

#include <algorithm>

namespace quendal {

void TextSearch::searchTextEdited() {
    row = 1;
    resumePosition = -1;
    found = false;
    foundPosition = 0;
}

void TextSearch::reset() {
    searchTextEdited();
}

void TextSearch::remember(const std::string& text) {
    if (std::find(history.begin(), history.end(), text) != history.end())
        return;
    // At most HistoryDepth entries are kept: a full list loses its oldest entry, at the end,
    // before the insert, and a text already listed keeps its place.
    if (history.size() >= HistoryDepth)
        history.resize(HistoryDepth - 1);
    history.insert(history.begin(), text);
}

bool TextSearch::search(const std::string& text, CellTable& grid, GridControl& control,
                        Operator& op) {
    if (text.empty())
        return false;
    const int lastColumn = grid.columnCount() - 1;
    const int firstColumn = grid.fixedColumns();
    bool hit = false;
    for (int r = std::max(row, grid.fixedRows()); r < grid.rowCount() && !hit; ++r) {
        for (int c = std::max(column, firstColumn); c <= lastColumn; ++c) {
            const std::string_view cellText = grid.text(r, c);
            // A miss sets resumePosition to -1, so the next cell is searched from its start. In
            // "abab" a search for "ab" hits at 0 and then 2. Hits never overlap: "aa" in "aaa" is
            // found only at 0.
            const std::size_t from = static_cast<std::size_t>(resumePosition + 1);
            const std::size_t k =
                from <= cellText.size() ? cellText.find(text, from) : std::string::npos;
            if (k != std::string::npos) {
                row = r;
                column = c;
                // The next search looks from resumePosition + 1, right after the hit.
                resumePosition = static_cast<int>(k + text.size()) - 1;
                found = true;
                foundPosition = static_cast<int>(k);
                control.editCell(r, c, foundPosition, static_cast<int>(text.size()));
                hit = true;
                break;
            }
            resumePosition = -1;
        }
        if (!hit)
            column = firstColumn;
    }
    if (!hit) {
        op.message(tr(sid::EndOfFileReached), MessageIcon::Information);
        reset();
    }
    remember(text);
    return hit;
}

bool TextSearch::replace(const std::string& text, const std::string& replacement, CellTable& grid,
                         GridControl& control, Operator& op) {
    if (!found)
        return false;
    control.endEdit();
    if (grid.contains(row, column)) {
        std::string cellText(grid.text(row, column));
        const auto at = static_cast<std::size_t>(foundPosition);
        // The cell may have been edited since the hit; replace only what was found.
        if (cellText.compare(at, text.size(), text) == 0) {
            cellText.replace(at, text.size(), replacement);
            grid.setText(row, column, std::move(cellText));
            if (cellReplaced)
                cellReplaced();
            // Go on right after the replacement, so that its own text is not found.
            resumePosition = foundPosition + static_cast<int>(replacement.size()) - 1;
            return search(text, grid, control, op);
        }
    }
    // The found text is no longer there, so the search resumes at foundPosition + 1, past the
    // stale hit.
    resumePosition = foundPosition;
    return search(text, grid, control, op);
}

} // namespace quendal

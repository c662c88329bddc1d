/*
 * Runs the program editor: a grid of one header row plus one row per program line, with columns
 * for the line number, the program text and its comment. Opening either moves the document's
 * loaded bytes into lazily read columns (fillLoaded) or moves its line lists into cells (fill).
 * While the view lives, the document points at its grid, and the destructor puts the grid's text
 * back into the document. Edits, row inserts and deletes are pushed as sUnDo records; replay takes
 * the newest from one history, applies it and pushes the opposite record onto the other.
 */
#include "documents/quendal_comm_view.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/editor_font.h"
#include "documents/program_file_format.h"
#include "documents/quendal_comm_doc.h"
#include "grid/cell_table.h"
#include "grid/grid_control.h"
#include "grid/sparse_spans.h"

#include <cmath>
#include <unordered_map>
#include <utility>

namespace quendal {

namespace {
// Read-only, button-face cells; used for the line numbers and, left-aligned, for the header row.
Cell numberCell() {
    Cell cell;
    cell.format = {HorizontalAlign::Right, VerticalAlign::Centre, false, true, 2};
    cell.background = Colour::buttonFace();
    cell.readOnly = true;
    return cell;
}

Cell programCell() {
    Cell cell;
    cell.format = {HorizontalAlign::Left, VerticalAlign::Centre, false, true, 2};
    return cell;
}

// The comment column's cells hold several lines.
Cell commentCell() {
    Cell cell;
    cell.format = {HorizontalAlign::Left, VerticalAlign::Centre, true, false, 4};
    cell.type = CellType::MultiLine;
    return cell;
}
} // namespace

CQuendalCommView::CQuendalCommView(CQuendalCommDoc& document, CellTable& grid, GridControl& control,
                                   Operator& op, ControllerType type)
    : m_document(document), m_grid(grid), m_control(control), m_operator(op), m_type(type) {
    m_document.attachGrid(&m_grid);
}

// The grid is written out through contentToSave and reloaded before detaching; detaching first
// would make contentToSave ignore the grid.
CQuendalCommView::~CQuendalCommView() {
    if (m_document.grid() != &m_grid)
        return;
    // The grid held the program; leave it in the document's lists.
    m_document.loadText(m_document.contentToSave());
    m_document.attachGrid(nullptr);
}

// Widths at a display scale of 1, scaled and rounded: column 1 at 1.5 gives 420. Any column
// outside 0..2 gets 0.
int CQuendalCommView::columnWidth(int column, double displayScale) {
    static constexpr int widths[] = {50, 280, 460};
    if (column < 0 || column > 2)
        return 0;
    return static_cast<int>(std::lround(widths[column] * displayScale));
}

// Row 0 is the header, so this is also the number of program rows.
int CQuendalCommView::lastRow() const {
    return m_grid.rowCount() - 1;
}

std::string CQuendalCommView::textOrEmpty(int row, int column) const {
    return m_grid.contains(row, column) ? std::string(m_grid.text(row, column)) : std::string();
}

void CQuendalCommView::markModified() {
    if (!m_document.isModified())
        m_document.setModified(true);
}

void CQuendalCommView::openFromDocument() {
    // From here on the grid is the program: the text moves into it.
    if (!m_document.loadedText().empty())
        return fillLoaded(m_document.takeLoadedText());
    // Moving out leaves the list in an unspecified state; clearing makes it empty.
    std::vector<std::string> programLines = std::move(m_document.lines);
    m_document.lines.clear();
    fill(programLines, false);
}

void CQuendalCommView::openReceived(const std::vector<std::string>& receivedLines) {
    // Copied, because fill moves the strings out of its argument.
    std::vector<std::string> programLines = receivedLines;
    fill(programLines, true);
}

void CQuendalCommView::resetRows(int programRows, LazyRows lazy) {
    lazy.numberColumn = NumberColumn; // rows show their numbers from here on
    lazy.firstRow = 1;
    // One row more than the program for the header, and at least one program row: no lines give 2
    // rows.
    m_grid.reset(std::max(programRows, 1) + 1, {numberCell(), programCell(), commentCell()},
                 std::move(lazy));
    for (int column = 0; column < 3; ++column) {
        Cell header = numberCell();
        header.format.horizontal = HorizontalAlign::Left;
        m_grid.setCell(0, column, header);
    }
    retranslate();
}

void CQuendalCommView::retranslate() {
    m_grid.setText(0, NumberColumn, tr(sid::LineNumberHeader));
    m_grid.setText(0, ProgramColumn, tr(sid::ProgramHeader));
    m_grid.setText(0, CommentColumn, tr(sid::CommentHeader));
}

void CQuendalCommView::markLongLines() {
    if (!marksLongLines())
        return;
    bool anyMarked = false;
    // The call comes before `||` so every row is checked and marked, not only those up to the
    // first long one.
    for (int row = 1; row <= lastRow(); ++row)
        anyMarked = applyLengthMark(row) || anyMarked;
    if (anyMarked)
        m_operator.message(tr(sid::LongLinesMarked), MessageIcon::Warning);
}

// Indices are 0-based program lines, so line i is grid row i + 1. Marks are only set here, never
// cleared.
void CQuendalCommView::markLongLines(const std::vector<std::size_t>& longLines) {
    for (const std::size_t line : longLines)
        m_grid.setBackground(static_cast<int>(line) + 1, ProgramColumn, MarkLongLine);
    if (!longLines.empty())
        m_operator.message(tr(sid::LongLinesMarked), MessageIcon::Warning);
}

void CQuendalCommView::fill(std::vector<std::string>& programLines, bool received) {
    // The strings are moved into the cells, leaving the caller's vector with moved-from strings.
    resetRows(static_cast<int>(programLines.size()), {});
    if (received)
        markModified();
    m_grid.fillColumn(ProgramColumn, 1, static_cast<int>(programLines.size()), [&](int row) {
        return std::move(programLines[static_cast<std::size_t>(row - 1)]);
    });
    // A received program is modified at once and gets neither long-line marks nor comments; a
    // loaded one reads its comments from the document's comment section, up to the last row.
    if (!received) {
        markLongLines();
        for (auto& block : ProgramFileFormat::decodeComments(m_document.commentSection, lastRow()))
            m_grid.setText(block.row, CommentColumn, std::move(block.text));
    }
    m_control.fitRows(1, lastRow());
    m_grid.setFocus(1, ProgramColumn);
}

void CQuendalCommView::fillLoaded(ProgramText text) {
    const int programRows = static_cast<int>(text.lineCount());
    const int rows = std::max(programRows, 1);
    // A later block for the same row replaces an earlier one. A block whose
    // lines the bytes do not hold joined by CR LF gets a text of its own.
    std::vector<SparseSpans::Entry> commentSpans;
    std::unordered_map<int, std::string> unjoined;
    // rows is at least 1, so a file without program lines still accepts a comment for row 1;
    // comments() keeps only rows 1..rows.
    for (const ProgramText::Comment& comment : text.comments(rows)) {
        // SparseSpans entries are keyed by the 0-based program line.
        const auto source = static_cast<std::uint32_t>(comment.row - 1);
        // An unjoined block gets an empty span here; its text is set on the grid after resetRows.
        commentSpans.push_back({source, comment.joined ? comment.span : TextSpan{}});
        if (comment.joined) {
            // A joined block drops any earlier unjoined text for its row, so the later block wins;
            // the emptiness check only skips the lookup when no block was unjoined.
            if (!unjoined.empty())
                unjoined.erase(comment.row);
            continue;
        }
        unjoined[comment.row] = text.joinedLines(comment.span);
    }

    LazyRows lazy;
    lazy.bytes = text.bytes();
    // Moved in one by one: a braced list would copy the columns.
    lazy.columns.reserve(2);
    lazy.columns.push_back({ProgramColumn, text.programLines()});
    lazy.columns.push_back({CommentColumn, std::make_shared<SparseSpans>(
                                               static_cast<std::size_t>(rows),
                                               std::move(commentSpans))});
    resetRows(programRows, std::move(lazy));
    // programLines() is null only for an empty text.
    if (marksLongLines() && text.programLines())
        markLongLines(text.programLines()->longerThan(MaxLineLength));
    // Set after resetRows, which rebuilds the grid and would discard them.
    for (auto& [row, comment] : unjoined)
        m_grid.setText(row, CommentColumn, std::move(comment));
    m_control.fitRows(1, lastRow());
    m_grid.setFocus(1, ProgramColumn);
}

// Returns whether the row is marked. A line that fits gets the window colour back, so shortening a
// line clears its mark. With marking off, the colour is left as it is.
bool CQuendalCommView::applyLengthMark(int row) {
    if (!marksLongLines() || !m_grid.contains(row, ProgramColumn))
        return false;
    const bool tooLong = m_grid.text(row, ProgramColumn).size() > MaxLineLength;
    m_grid.setBackground(row, ProgramColumn, tooLong ? MarkLongLine : Colour::window());
    return tooLong;
}

void CQuendalCommView::setUpRow(int row) {
    m_grid.setCell(row, NumberColumn, numberCell());
    m_grid.setCell(row, ProgramColumn, programCell());
    m_grid.setCell(row, CommentColumn, commentCell());
}

void CQuendalCommView::renumberFrom(int row) {
    // Clamped to 1 so the header row is never numbered.
    m_grid.numberRows(NumberColumn, std::max(row, 1), lastRow());
}

void CQuendalCommView::appendRowsUpTo(int row) {
    // Grows the grid one set-up, numbered row at a time until `row` exists; does nothing when it
    // already does.
    while (lastRow() < row) {
        m_grid.insertRows(m_grid.rowCount());
        setUpRow(lastRow());
        renumberFrom(lastRow());
    }
}

void CQuendalCommView::onBeginEdit(int row, int column) {
    // Kept for the undo record and to tell whether the edit changed the text.
    editStartText = textOrEmpty(row, column);
}

void CQuendalCommView::onEndEdit(int row, int column) {
    if (!m_grid.contains(row, column))
        return;
    // Ending any edit clears the error colour.
    if (m_grid.background(row, column) == ErrorColour)
        m_grid.setBackground(row, column, Colour::window());
    undoStack.push({row, column, EditKind::CellEdited, editStartText, {}});
    if (column == ProgramColumn)
        applyLengthMark(row);
    if (m_grid.text(row, column) != editStartText)
        markModified();
    m_control.fitRows(row, row);
}

bool CQuendalCommView::keyDown(Key key) {
    if (key == Key::NoEdit)
        return false;
    markModified();
    // Any key except NoEdit marks the document modified. Only Enter on the last row is handled
    // here, by appending a row; false leaves the key to the control.
    if (key != Key::Enter || m_grid.focusRow() != lastRow())
        return false;
    std::string dropped;
    insertAt(lastRow(), ProgramColumn, true, dropped);
    return true;
}

int CQuendalCommView::insertAt(int row, int column, bool append, std::string& droppedComment) {
    m_control.endEdit();
    droppedComment.clear();
    // In the comment column no row is inserted: comments from `row` down move one row lower, after
    // the grid has grown to hold `row`. The text pushed off the last row goes back in
    // droppedComment.
    if (column == CommentColumn) {
        appendRowsUpTo(row);
        droppedComment = m_grid.shiftTextsDown(CommentColumn, row);
        m_control.fitRows(row, lastRow());
        return row;
    }
    // Appending, or a row past the end, goes after the last row; otherwise the new row goes at
    // `row`, clamped so row 0 gives 1.
    const int at = append || row > lastRow() ? lastRow() + 1 : std::max(row, 1);
    m_grid.insertRows(at);
    setUpRow(at);
    renumberFrom(at);
    m_grid.setFocus(at, ProgramColumn);
    m_control.fitRows(at, at);
    return at;
}

void CQuendalCommView::insertRow() {
    const int row = m_grid.focusRow();
    const int column = m_grid.focusColumn();
    if (row < m_grid.fixedRows())
        return;
    sUnDo record{row, column, EditKind::RowInserted, {}, {}};
    // The record keeps where the row actually went and the focus column, so undo deletes that row.
    record.row = insertAt(row, column, false, record.text2);
    record.column = m_grid.focusColumn();
    undoStack.push(std::move(record));
    markModified();
}

bool CQuendalCommView::deleteAt(int row, int column) {
    m_control.endEdit();
    // Refuses header rows, rows past the end, and the last remaining program row (rowCount below 3
    // is header plus one row).
    if (row < m_grid.fixedRows() || row > lastRow() || m_grid.rowCount() < 3)
        return false;
    if (column == CommentColumn) {
        // Comments below move up a row; the row count does not change.
        m_grid.shiftTextsUp(CommentColumn, row);
        m_control.fitRows(row, lastRow());
        return true;
    }
    m_grid.removeRows(row);
    renumberFrom(row);
    // Focus stays on the same row, or on the new last row when the last one was removed.
    m_grid.setFocus(std::min(row, lastRow()), ProgramColumn);
    return true;
}

void CQuendalCommView::deleteRow() {
    const int row = m_grid.focusRow();
    const int column = m_grid.focusColumn();
    // Captured first, because the deletion removes these texts.
    sUnDo record{row, column, EditKind::RowDeleted, textOrEmpty(row, ProgramColumn),
                 textOrEmpty(row, CommentColumn)};
    // Only a deletion that happened is recorded: undoing one that did not
    // (the last remaining line) would insert a copy of that line.
    if (!deleteAt(row, column))
        return;
    undoStack.push(std::move(record));
    markModified();
}

void CQuendalCommView::undo() {
    replay(undoStack, redoStack);
}

void CQuendalCommView::redo() {
    replay(redoStack, undoStack);
}

void CQuendalCommView::replay(EditHistory& from, EditHistory& to) {
    m_control.endEdit(); // its end-edit record is then the one undone
    if (from.empty())
        return;
    sUnDo record = from.takeNewest();
    int row = record.row;
    const int column = record.column;
    if (row < m_grid.fixedRows())
        return; // a record of a command given without a focus cell

    switch (record.kind) {
    case EditKind::CellEdited:
        if (column < m_grid.fixedColumns() || column >= m_grid.columnCount())
            return;
        // The recorded row may lie past the current end; rows are added so it exists.
        appendRowsUpTo(row);
        // The current text goes to the other history, so replaying that record restores it.
        to.push({row, column, EditKind::CellEdited, std::string(m_grid.text(row, column)), {}});
        m_grid.setText(row, column, std::move(record.text1));
        if (column == ProgramColumn)
            applyLengthMark(row);
        m_grid.setFocus(row, column);
        break;
    case EditKind::RowInserted: {
        // Undoing an insert deletes the row; the RowDeleted record keeps its texts, so replaying
        // it inserts them again.
        to.push({row, column, EditKind::RowDeleted, textOrEmpty(row, ProgramColumn),
                 textOrEmpty(row, CommentColumn)});
        // Deleting in the comment column shifts comments up and frees the last row, where the
        // comment dropped by the insert goes back.
        if (deleteAt(row, column) && column == CommentColumn && !record.text2.empty())
            m_grid.setText(lastRow(), CommentColumn, std::move(record.text2));
        break;
    }
    case EditKind::RowDeleted: {
        std::string dropped;
        // A row past the end is appended; otherwise it goes back at the recorded row. The
        // RowInserted record carries any comment pushed off, so undoing it again restores that
        // comment.
        row = insertAt(row, column, row > lastRow(), dropped);
        if (column != CommentColumn) {
            m_grid.setText(row, ProgramColumn, std::move(record.text1));
            applyLengthMark(row);
        }
        m_grid.setText(row, CommentColumn, std::move(record.text2));
        to.push({row, column, EditKind::RowInserted, {}, std::move(dropped)});
        break;
    }
    }
    markModified();
    // Clamped because a deletion may leave `row` past the last row; column at least 1 keeps the
    // number column out.
    const int visible = std::min(row, lastRow());
    m_control.ensureVisible(visible, std::max(column, 1));
    m_control.fitRows(visible, visible);
}

void CQuendalCommView::changeFont(const std::string& name, int sizeTenths) {
    // EditorFont::shared() is one setting for all editors; the size is stored as given, in tenths.
    EditorFont::shared().editorFontName = name;
    EditorFont::shared().editorFontSize = sizeTenths;
    m_control.fontChanged();
}

} // namespace quendal

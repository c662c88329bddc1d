#pragma once

#include "documents/edit_history.h"
#include "documents/program_text.h"
#include "grid/cell.h"
#include "grid/lazy_rows.h"
#include "link/controller_type.h"

#include <string>
#include <vector>

namespace quendal {

class CQuendalCommDoc;
class CellTable;
class GridControl;
class Operator;

// The program editor's logic on its grid: numbered rows with a program cell
// and a comment cell, the long-line mark, Insert/Delete Row, and the undo
// and redo histories. The window (or a test) shows the CellTable, forwards
// begin-edit, end-edit and key presses, and carries out GridControl requests.
class CQuendalCommView {
public:
    static constexpr int NumberColumn = 0;
    static constexpr int ProgramColumn = 1;
    static constexpr int CommentColumn = 2;
    static constexpr std::size_t MaxLineLength = 32;
    static constexpr Colour MarkLongLine = Colour::fromRgb(255, 194, 0);
    static constexpr Colour BreakpointColour = Colour::fromRgb(255, 0, 0);
    static constexpr Colour ErrorColour = Colour::fromRgb(255, 0, 0);

    // NoEdit: a key that cannot change any text (modifiers, function keys,
    // cursor movement, copying); it leaves the document unmodified.
    enum class Key { Enter, Other, NoEdit };

    CQuendalCommView(CQuendalCommDoc& document, CellTable& grid, GridControl& control, Operator& op,
                     ControllerType type);
    ~CQuendalCommView();
    CQuendalCommView(const CQuendalCommView&) = delete;
    CQuendalCommView& operator=(const CQuendalCommView&) = delete;

    // Column width in pixels at the given display scale.
    static int columnWidth(int column, double displayScale);

    // Fills the grid from the document's loaded text (or its lists), marks
    // long lines (message 10057 once) and shows the comments. The program
    // moves into the grid; when the view goes, the grid's program is left
    // in the document.
    void openFromDocument();
    // The header row in the current language.
    void retranslate();
    // Fills the grid from a program received from the controller and marks
    // the document modified. The caller clears its "received" flag.
    void openReceived(const std::vector<std::string>& receivedLines);

    // Notifications of the grid's in-place editor.
    void onBeginEdit(int row, int column);
    void onEndEdit(int row, int column);
    // A key went down in the editor; true when it was consumed here.
    bool keyDown(Key key);

    void insertRow(); // Insert Row command at the focus cell
    void deleteRow(); // Delete Row command at the focus cell
    void undo();
    void redo();
    bool canUndo() const { return !undoStack.empty(); }
    bool canRedo() const { return !redoStack.empty(); }

    // Font command: the shared editor font becomes this one.
    void changeFont(const std::string& name, int sizeTenths);

    ControllerType controllerType() const { return m_type; }
    void setControllerType(ControllerType type) { m_type = type; }
    int lastRow() const;
    CellTable& grid() { return m_grid; }
    CQuendalCommDoc& document() { return m_document; }

    EditHistory undoStack;
    EditHistory redoStack;
    std::string editStartText;

private:
    void fill(std::vector<std::string>& programLines, bool received);
    // Fills the grid from the text as loaded; the rows keep their texts in
    // its bytes until they are edited.
    void fillLoaded(ProgramText text);
    // Empties the grid to `programRows` program rows (at least one) with
    // headers and numbers; `lazy` supplies the texts it knows.
    void resetRows(int programRows, LazyRows lazy);
    // Marks long lines when the controller type asks for it; message 10057 once.
    void markLongLines();
    // The same for a grid just filled from loaded lines, given the long ones.
    void markLongLines(const std::vector<std::size_t>& longLines);
    bool marksLongLines() const { return m_type != ControllerType::Vkl; }
    // Sets the program cell's colour from its length; true when it is marked.
    bool applyLengthMark(int row);
    void setUpRow(int row);
    void renumberFrom(int row);
    void appendRowsUpTo(int row);
    // Insert Row steps 1-3; returns the row that was inserted or emptied and
    // hands back the comment pushed out of the last row (comment column).
    int insertAt(int row, int column, bool append, std::string& droppedComment);
    // Delete Row steps 2-4; false when nothing could be deleted.
    bool deleteAt(int row, int column);
    void replay(EditHistory& from, EditHistory& to);
    std::string textOrEmpty(int row, int column) const;
    void markModified();

    CQuendalCommDoc& m_document;
    CellTable& m_grid;
    GridControl& m_control;
    Operator& m_operator;
    ControllerType m_type;
};

} // namespace quendal

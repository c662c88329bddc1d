#pragma once

#include "documents/text_document.h"

namespace quendal {

class CellTable;

// The program document (".apr"). Thin: it keeps the file's two lists until
// its editor opens; from then on the editor's grid is the program and saving
// writes the grid.
class CQuendalCommDoc : public TextDocument {
public:
    static constexpr const char* Extension = ".apr";

    // The grid of the document's editor, or nullptr when none is open.
    void attachGrid(const CellTable* grid) { m_grid = grid; }
    const CellTable* grid() const { return m_grid; }

    // With an editor: its grid in .apr form. Without one: the two lists as
    // loaded, so the file is never emptied by a save without an editor.
    std::string contentToSave() const override;

    // The framework's title, unless a program received from the controller
    // waits for this document: then the received program's name.
    void setTitle(const std::string& title, bool programReceived, const std::string& transferName);
    using TextDocument::setTitle;

private:
    const CellTable* m_grid = nullptr;
};

} // namespace quendal

#pragma once

#include "documents/program_text.h"
#include "documents/text_document.h"

#include <utility>

namespace quendal {

class CellTable;

// The program document (".apr"). Thin: it keeps the file's text as loaded
// until its editor opens; from then on the editor's grid is the program and
// saving writes the grid.
//
// What it loads stays in loadedText() (the bytes and an index of their
// lines), so a large program opens without a copy per line; `lines` and
// `commentSection` are then empty. A text too large to index, or lists
// filled by hand, take the lists' way.
class CQuendalCommDoc : public TextDocument {
public:
    static constexpr const char* Extension = ".apr";

    // The grid of the document's editor, or nullptr when none is open.
    void attachGrid(const CellTable* grid) { m_grid = grid; }
    const CellTable* grid() const { return m_grid; }

    const ProgramText& loadedText() const { return m_loaded; }
    // Hands the loaded text to an editor; the document keeps none.
    ProgramText takeLoadedText() { return std::exchange(m_loaded, {}); }

    // With an editor: its grid in .apr form. Without one: the text as
    // loaded, so the file is never emptied by a save without an editor.
    std::string contentToSave() const override;

    // The framework's title, unless a program received from the controller
    // waits for this document: then the received program's name.
    void setTitle(const std::string& title, bool programReceived, const std::string& transferName);
    using TextDocument::setTitle;

protected:
    void loadBytes(std::shared_ptr<const std::string> bytes) override;

private:
    const CellTable* m_grid = nullptr;
    ProgramText m_loaded;
};

} // namespace quendal

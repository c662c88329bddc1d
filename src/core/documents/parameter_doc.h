#pragma once

#include "documents/text_document.h"

#include <string>

namespace quendal {

class CParameterView;
struct AppState;

// A parameter set of all axes of one controller with the descriptions of the
// parameter numbers, stored as a ".apa" file: the values, one per line, axis
// by axis, then the description section of "$" blocks. Lines end with CR LF.
class CParameterDoc : public TextDocument {
public:
    static constexpr const char* Extension = ".apa";

    // The document's editor, or nullptr when none is open.
    void attachView(const CParameterView* view) { m_view = view; }
    // With an editor: its values, then one description block per parameter
    // number 1 … parameters per axis of the editor, each from the row of that
    // number. The block count is what assigns the values to axes when the
    // file is read again, so it is the set's own, whichever controller family
    // is selected. Without an editor: the two lists as loaded, so a save
    // never empties the file.
    std::string contentToSave() const override;
    static std::string contentOf(const CParameterView& view);

    // The framework's title, or the received set's name when one was just received.
    void setTitle(const std::string& title, const AppState& state);
    using TextDocument::setTitle;

protected:
    // Description lines keep their blanks only in ".apa" files.
    bool trimsCommentLines() const override;

private:
    const CParameterView* m_view = nullptr;
};

} // namespace quendal

#pragma once

#include "documents/text_document.h"

#include <string>

namespace quendal {

class CRegisterView;
struct AppState;

// A register set, register 1 first, each with an optional one-line comment,
// stored as a ".are" file: the values, one per line, then for every register
// with a comment the header "$<register>,1" and the comment. CR LF line ends.
class CRegisterDoc : public TextDocument {
public:
    static constexpr const char* Extension = ".are";

    void attachView(const CRegisterView* view) { m_view = view; }

    // With an editor: its values and comments. Without one: the two lists as loaded.
    std::string contentToSave() const override;
    static std::string contentOf(const CRegisterView& view);

    // The framework's title, or the received set's name when one was just received.
    void setTitle(const std::string& title, const AppState& state);
    using TextDocument::setTitle;

protected:
    // Comment lines keep their blanks only in ".are" files.
    bool trimsCommentLines() const override;

private:
    const CRegisterView* m_view = nullptr;
};

} // namespace quendal

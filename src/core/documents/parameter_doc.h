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
    // Description blocks written on saving: the parameter count of the
    // controller family selected in the application.
    void setParameterCount(int count) { m_parameterCount = count; }
    int parameterCount() const { return m_parameterCount; }

    // With an editor: its values, then one description block per parameter
    // number 1 … parameterCount, each from the row of that number. Without one:
    // the two lists as loaded, so a save never empties the file.
    std::string contentToSave() const override;
    static std::string contentOf(const CParameterView& view, int parameterCount);

    // The framework's title, or the received set's name when one was just received.
    void setTitle(const std::string& title, const AppState& state);
    using TextDocument::setTitle;

protected:
    // Description lines keep their blanks only in ".apa" files.
    bool trimsCommentLines() const override;

private:
    const CParameterView* m_view = nullptr;
    int m_parameterCount = 49;
};

} // namespace quendal

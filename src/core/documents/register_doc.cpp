/*
 * Builds the text a register document saves and picks its title. While an editor is attached, the
 * text is the grid's values, one per line, then a "$<row>,1" header and the comment for each
 * commented register; with no editor, it is the base document's content.
 */
#include "documents/register_doc.h"

#include "documents/register_view.h"
#include "documents/text_file.h"
#include "app/app_state.h"

namespace quendal {

bool CRegisterDoc::trimsCommentLines() const {
    return !endsWithNoCase(path().string(), Extension);
}

std::string CRegisterDoc::contentToSave() const {
    return m_view ? contentOf(*m_view) : TextDocument::contentToSave();
}

std::string CRegisterDoc::contentOf(const CRegisterView& view) {
    std::string text;
    for (int row = 1; row <= view.rowCount(); ++row)
        appendDataLine(text, view.value(row));
    for (int row = 1; row <= view.rowCount(); ++row) {
        if (view.comment(row).empty())
            continue;
        text += '$';
        text += std::to_string(row);
        // The count 1 says exactly one comment line follows, and CRegisterView::decodeComments
        // reads that line as text even when it looks like a header.
        text.append(",1\r\n").append(view.comment(row)).append("\r\n");
    }
    return text;
}

void CRegisterDoc::setTitle(const std::string& title, const AppState& state) {
    setTitle(state.registersReceived && !state.transferName.empty() ? state.transferName : title);
}

} // namespace quendal

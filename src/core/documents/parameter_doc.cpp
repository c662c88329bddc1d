/*
 * Serialises a parameter document from its attached editor and chooses its title. contentOf writes
 * each row's value through appendDataLine. It then writes one "$i,n" block per parameter number,
 * with n from ParameterDescriptions::lineCount, so that ParameterDescriptions::read can take the
 * blocks back.
 */
#include "documents/parameter_doc.h"

#include "documents/parameter_descriptions.h"
#include "documents/parameter_view.h"
#include "documents/text_file.h"
#include "app/app_state.h"

namespace quendal {

bool CParameterDoc::trimsCommentLines() const {
    // Files without the ".apa" extension trim their comment lines.
    return !endsWithNoCase(path().string(), Extension);
}

std::string CParameterDoc::contentToSave() const {
    return m_view ? contentOf(*m_view) : TextDocument::contentToSave();
}

std::string CParameterDoc::contentOf(const CParameterView& view) {
    std::string text;
    for (int row = 1; row <= view.rowCount(); ++row)
        appendDataLine(text, view.value(row));
    static const std::string empty;
    for (int i = 1; i <= view.parametersPerAxis(); ++i) {
        // Parameter numbers beyond the last row get an empty block, announced as one line.
        const std::string& description = i <= view.rowCount() ? view.description(i) : empty;
        text += '$';
        text += std::to_string(i);
        text += ',';
        text += std::to_string(ParameterDescriptions::lineCount(description));
        text.append("\r\n").append(description).append("\r\n");
    }
    return text;
}

void CParameterDoc::setTitle(const std::string& title, const AppState& state) {
    setTitle(state.parametersReceived && !state.transferName.empty() ? state.transferName : title);
}

} // namespace quendal

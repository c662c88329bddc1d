#include "documents/parameter_doc.h"

#include "documents/parameter_descriptions.h"
#include "documents/parameter_view.h"
#include "documents/text_file.h"
#include "transfer/transfer_state.h"

#include <algorithm>

namespace quendal {

bool CParameterDoc::load(const std::filesystem::path& path, std::string& error) {
    std::vector<std::string> fileLines;
    if (!readTextLines(path, fileLines, error))
        return false;
    loadLines(fileLines, path.string());
    return true;
}

void CParameterDoc::loadLines(const std::vector<std::string>& fileLines, const std::string& path) {
    lines.clear();
    commentSection.clear();
    lowerPath = path;
    std::transform(lowerPath.begin(), lowerPath.end(), lowerPath.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool keepBlanks = lowerPath.ends_with(".apa");
    bool inComments = false;
    for (const std::string& line : fileLines) {
        inComments = inComments || (!line.empty() && line.front() == '$');
        if (!inComments)
            lines.push_back(trimBlanks(line));
        else
            commentSection.push_back(keepBlanks ? line : trimBlanks(line));
    }
}

std::string CParameterDoc::storeText(const CParameterView& view, int parameterCount) {
    std::string text;
    for (int row = 1; row <= view.rowCount(); ++row) {
        text += view.value(row);
        text += "\r\n";
    }
    static const std::string empty;
    for (int i = 1; i <= parameterCount; ++i) {
        const std::string& description = i <= view.rowCount() ? view.description(i) : empty;
        text += '$';
        text += std::to_string(i);
        text += ',';
        text += std::to_string(ParameterDescriptions::lineCount(description));
        text += "\r\n";
        text += description;
        text += "\r\n";
    }
    return text;
}

bool CParameterDoc::save(const std::filesystem::path& path, const CParameterView& view,
                         int parameterCount, std::string& error) {
    if (!writeFileAtomically(path, storeText(view, parameterCount), error))
        return false;
    modified = false;
    return true;
}

std::string CParameterDoc::titleFor(const std::string& given, const TransferState& state) {
    return state.parametersReceived && !state.transferName.empty() ? state.transferName : given;
}

} // namespace quendal

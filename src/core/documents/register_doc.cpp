#include "documents/register_doc.h"

#include "documents/register_view.h"
#include "documents/text_file.h"
#include "transfer/transfer_state.h"

namespace quendal {

bool CRegisterDoc::load(const std::filesystem::path& path, std::string& error) {
    std::vector<std::string> fileLines;
    if (!readTextLines(path, fileLines, error))
        return false;
    loadLines(fileLines, path.string());
    return true;
}

void CRegisterDoc::loadLines(const std::vector<std::string>& fileLines, const std::string& path) {
    lines.clear();
    commentSection.clear();
    const bool keepBlanks = endsWithNoCase(path, ".are");
    bool inComments = false;
    for (const std::string& line : fileLines) {
        inComments = inComments || (!line.empty() && line.front() == '$');
        if (!inComments)
            lines.push_back(trimBlanks(line));
        else
            commentSection.push_back(keepBlanks ? line : trimBlanks(line));
    }
}

std::string CRegisterDoc::storeText(const CRegisterView& view) {
    std::string text;
    for (int row = 1; row <= view.rowCount(); ++row) {
        text += view.value(row);
        text += "\r\n";
    }
    for (int row = 1; row <= view.rowCount(); ++row) {
        if (view.comment(row).empty())
            continue;
        text += '$';
        text += std::to_string(row);
        text += ",1\r\n";
        text += view.comment(row);
        text += "\r\n";
    }
    return text;
}

bool CRegisterDoc::save(const std::filesystem::path& path, const CRegisterView& view,
                        std::string& error) {
    if (!writeFileAtomically(path, storeText(view), error))
        return false;
    modified = false;
    return true;
}

std::string CRegisterDoc::titleFor(const std::string& given, const TransferState& state) {
    return state.registersReceived && !state.transferName.empty() ? state.transferName : given;
}

} // namespace quendal

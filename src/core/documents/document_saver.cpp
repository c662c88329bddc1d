/*
 * Lets the operator see save failures and decide about unsaved changes before a document closes.
 * confirmClose saves through save, so a failed save is reported and keeps the document open.
 */
#include "documents/document_saver.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/text_document.h"

namespace quendal {

bool DocumentSaver::save(TextDocument& document, const std::filesystem::path& path, Operator& op) {
    if (document.saveFile(path))
        return true;
    op.message(formatText(tr(sid::SaveFailed), {path.string(), document.lastError()}),
               MessageIcon::Error);
    return false;
}

std::filesystem::path DocumentSaver::withDefaultExtension(std::filesystem::path chosen,
                                                          const std::string& extension) {
    // "prog" becomes "prog.apr", while "prog.txt" and ".hidden" stay as they are. A path without a
    // file name is returned unchanged.
    if (chosen.has_filename() && chosen.filename().string().find('.') == std::string::npos)
        chosen += extension;
    return chosen;
}

bool DocumentSaver::confirmClose(TextDocument& document, Operator& op, const AskPath& askPath) {
    if (!document.isModified())
        return true;
    const std::string name =
        document.title().empty() ? document.path().filename().string() : document.title();
    switch (op.question(formatText(tr(sid::SaveChangesQuestion), {name}), Buttons::YesNoCancel,
                        MessageIcon::Warning)) {
    case Answer::No:
        return true;
    case Answer::Yes: {
        std::optional<std::filesystem::path> path = document.path();
        // An empty stored path means the document was never saved. With no askPath, or when it
        // returns nullopt, the close is refused.
        if (path->empty())
            path = askPath ? askPath() : std::nullopt;
        return path && save(document, *path, op);
    }
    // Cancel, and any other answer, keeps the document open.
    default:
        return false;
    }
}

} // namespace quendal

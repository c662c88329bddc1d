#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quendal {

class Operator;
class TextDocument;

// Saving a document with the operator in the loop: failures are told, and a
// modified document is offered for saving before it is closed.
class DocumentSaver {
public:
    using AskPath = std::function<std::optional<std::filesystem::path>()>;

    // Saves to `path`; on failure tells the operator why and returns false
    // (the document stays modified, the old file unchanged).
    static bool save(TextDocument& document, const std::filesystem::path& path, Operator& op);

    // A name chosen in a save dialog without any "." in its file name gets
    // `extension` (".apr"), so the saved file is found again as that kind.
    static std::filesystem::path withDefaultExtension(std::filesystem::path chosen,
                                                      const std::string& extension);

    // Before closing: an unmodified document may close. A modified one asks
    // "Save changes to <title>?" Yes/No/Cancel. Yes saves (to its path, or to
    // the one `askPath` returns for a document never saved) and closes only
    // if that worked; No closes without saving; Cancel keeps it open.
    static bool confirmClose(TextDocument& document, Operator& op, const AskPath& askPath);
};

} // namespace quendal

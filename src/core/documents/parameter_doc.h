#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quendal {

class CParameterView;
struct TransferState;

// A parameter set of all axes of one controller with the descriptions of the
// parameter numbers, stored as a ".apa" file: the values, one per line, axis
// by axis, then the description section of "$" blocks. Lines end with CR LF.
class CParameterDoc {
public:
    std::vector<std::string> lines;          // values, trimmed of blanks
    std::vector<std::string> commentSection; // from the first "$" line to the end
    std::string lowerPath;                   // the loaded file's path in lower case
    bool modified = false;

    // Reads a file; false with `error` set when it cannot be read.
    bool load(const std::filesystem::path& path, std::string& error);
    // The same from lines already read; `path` decides the trimming rule:
    // description lines are trimmed of blanks unless the path ends with ".apa".
    void loadLines(const std::vector<std::string>& fileLines, const std::string& path);

    // The file text of an editor: its values, then one description block per
    // parameter number 1 … parameterCount, each from the row of that number.
    static std::string storeText(const CParameterView& view, int parameterCount);
    // Writes storeText atomically and clears `modified`.
    bool save(const std::filesystem::path& path, const CParameterView& view, int parameterCount,
              std::string& error);

    // The window title: the received set's name when one was just received.
    static std::string titleFor(const std::string& given, const TransferState& state);
};

} // namespace quendal

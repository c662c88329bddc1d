#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quendal {

class CRegisterView;
struct TransferState;

// A register set, register 1 first, each with an optional one-line comment,
// stored as a ".are" file: the values, one per line, then for every register
// with a comment the header "$<register>,1" and the comment. CR LF line ends.
class CRegisterDoc {
public:
    std::vector<std::string> lines;          // values, trimmed of blanks
    std::vector<std::string> commentSection; // from the first "$" line to the end
    bool modified = false;

    bool load(const std::filesystem::path& path, std::string& error);
    // Comment lines are trimmed of blanks unless `path` ends with ".are".
    void loadLines(const std::vector<std::string>& fileLines, const std::string& path);

    static std::string storeText(const CRegisterView& view);
    bool save(const std::filesystem::path& path, const CRegisterView& view, std::string& error);

    static std::string titleFor(const std::string& given, const TransferState& state);
};

} // namespace quendal

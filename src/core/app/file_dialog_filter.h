#pragma once

#include <string>
#include <vector>

namespace quendal {

// The filter of a file dialog as the procedures write it, pairs of
// description and pattern separated by '|' and closed by "||"
// ("Programm Dateien (*.apr)|*.apr|Alle Dateien (*.*)|*.*||"), turned into
// the form the toolkit's file dialogs take: one entry per pair, the
// patterns in parentheses, entries separated by ";;".
class FileDialogFilter {
public:
    struct Entry {
        std::string description;
        std::string patterns; // blank-separated, e.g. "*.apr" or "*.HEX *.BIN"
    };

    static std::vector<Entry> parse(const std::string& filter);
    static std::string toToolkit(const std::string& filter);
};

} // namespace quendal

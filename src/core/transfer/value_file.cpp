/*
 * Reads a parameter or register file as the values to send. Lines up to the first "$" line become
 * values, and every "$" line is counted. choose() asks for the file, reads it and rejects it with
 * a message when it is unreadable, empty or holds a byte no frame can carry.
 */
#include "transfer/value_file.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/text_file.h"

#include <algorithm>

namespace quendal {

bool ValueFile::choose(Operator& op, const std::string& filter, const std::string& defaultExt) {
    const auto chosen = op.chooseOpenFile(filter, defaultExt);
    if (!chosen)
        return false;
    std::string error;
    if (!read(*chosen, error)) {
        op.message(formatText(tr(sid::FileNotReadable), {chosen->string(), error}),
                   MessageIcon::Error);
        return false;
    }
    if (values.empty()) {
        op.message(formatText(tr(sid::FileHoldsNoValues), {chosen->string()}), MessageIcon::Error);
        return false;
    }
    // The nonzero line number is both the test and the number shown; 0 means every value passed.
    if (const int line = firstUnsendableLine()) {
        op.message(formatText(tr(sid::FileLineNotAValue), {chosen->string(), std::to_string(line)}),
                   MessageIcon::Error);
        return false;
    }
    return true;
}

// A frame carries printable ASCII only: a control byte such as STX or ETX
// would cut it, and the controller never answers the pieces.
int ValueFile::firstUnsendableLine() const {
    const auto sendable = [](unsigned char c) { return c >= 0x20 && c < 0x7F; };
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!std::all_of(values[i].begin(), values[i].end(), sendable))
            return static_cast<int>(i) + 1;
    return 0;
}

bool ValueFile::read(const std::filesystem::path& file, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(file, lines, error))
        return false;
    // Path and values are replaced only after the lines were read, so a failed read keeps the
    // previous content.
    path = file;
    values.clear();
    headerCount = 0;
    bool inComments = false;
    // Lines "1", "", "$A", "2", "$B" give values "1" and "" and headerCount 2; "2" is dropped
    // because it follows a "$" line.
    for (std::string& line : lines) {
        const bool header = !line.empty() && line.front() == '$';
        inComments = inComments || header;
        if (!inComments)
            values.push_back(std::move(line));
        headerCount += header;
    }
    return true;
}

} // namespace quendal

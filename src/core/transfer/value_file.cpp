#include "transfer/value_file.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/text_file.h"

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
    return true;
}

bool ValueFile::read(const std::filesystem::path& file, std::string& error) {
    std::vector<std::string> lines;
    if (!readTextLines(file, lines, error))
        return false;
    path = file;
    values.clear();
    headerCount = 0;
    bool inComments = false;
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

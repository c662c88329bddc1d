#include "grid/tab_separated_text.h"

namespace quendal {

namespace {
bool needsQuotes(const std::string& cell) {
    return cell.find_first_of("\t\r\n\"") != std::string::npos;
}

std::string quoted(const std::string& cell) {
    std::string out = "\"";
    for (char ch : cell) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + "\"";
}
} // namespace

std::string TabSeparatedText::encode(const Block& block) {
    std::string out;
    for (const auto& row : block) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += '\t';
            out += needsQuotes(row[c]) ? quoted(row[c]) : row[c];
        }
        out += '\n';
    }
    return out;
}

TabSeparatedText::Block TabSeparatedText::decode(std::string_view text) {
    Block block;
    std::vector<std::string> row;
    std::string cell;
    bool inQuotes = false;
    bool cellStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inQuotes) {
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (ch == '"') {
                inQuotes = false;
            } else {
                cell += ch;
            }
        } else if (ch == '"' && !cellStarted) {
            inQuotes = true;
            cellStarted = true;
        } else if (ch == '\t') {
            row.push_back(std::move(cell));
            cell.clear();
            cellStarted = false;
        } else if (ch == '\n' || ch == '\r') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            row.push_back(std::move(cell));
            block.push_back(std::move(row));
            row.clear();
            cell.clear();
            cellStarted = false;
        } else {
            cell += ch;
            cellStarted = true;
        }
    }
    if (cellStarted || !row.empty()) {
        row.push_back(std::move(cell));
        block.push_back(std::move(row));
    }
    return block;
}

} // namespace quendal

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

bool endsCell(std::string_view text, std::size_t i) {
    return i == text.size() || text[i] == '\t' || text[i] == '\n' || text[i] == '\r';
}

// The closing quote of a quoted cell whose opening quote is at `open`, or
// npos when the quote opens none: a quoted cell ends with a quote that is
// not doubled and is followed by the end of the cell. A lone quote at the
// start of a line other programs copied is then kept as text instead of
// swallowing the lines after it.
std::size_t closingQuote(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] != '"')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
            continue;
        }
        return endsCell(text, i + 1) ? i : std::string_view::npos;
    }
    return std::string_view::npos;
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
    bool cellStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '"' && !cellStarted) {
            cellStarted = true;
            const std::size_t close = closingQuote(text, i);
            if (close == std::string_view::npos) {
                cell += ch; // a quote of the text itself
                continue;
            }
            for (std::size_t k = i + 1; k < close; ++k) {
                cell += text[k];
                if (text[k] == '"')
                    ++k; // a doubled quote stands for one
            }
            i = close;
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

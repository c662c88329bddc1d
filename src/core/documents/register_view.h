#pragma once

#include <string>
#include <vector>

namespace quendal {

class CRegisterDoc;
struct TransferState;

// The editor of a register document: one row per register with its number,
// value and one-line comment. The Qt view shows the rows in the grid and
// hands its keys to handleKey first.
class CRegisterView {
public:
    enum class Key { DeleteRow /* Ctrl+Y */, InsertRow /* Ctrl+Enter */, Enter, Other };
    struct KeyResult {
        bool consumed = false;
        int focusRow = 0; // the value cell of this row takes the focus (0: unchanged)
    };

    // Fills the rows from a received set (taken from the transfer state) or
    // from the document; an empty document shows one empty register.
    void open(CRegisterDoc& doc, TransferState& state);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const std::string& value(int row) const { return at(row).value; }
    const std::string& comment(int row) const { return at(row).comment; }
    void setValue(int row, std::string value) { m_rows.at(index(row)).value = std::move(value); }
    // Comments are single lines: line breaks are dropped.
    void setComment(int row, std::string comment);
    std::vector<std::string> values() const;

    // Keys before the grid sees them; focusRow 0 means the header row.
    KeyResult handleKey(Key key, int focusRow);

private:
    struct Row {
        std::string value;
        std::string comment;
    };
    static std::size_t index(int row) { return static_cast<std::size_t>(row - 1); }
    const Row& at(int row) const { return m_rows.at(index(row)); }
    void decodeComments(const std::vector<std::string>& section);

    CRegisterDoc* m_doc = nullptr;
    std::vector<Row> m_rows{Row{}};
};

} // namespace quendal

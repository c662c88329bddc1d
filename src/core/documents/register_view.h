#pragma once

#include <string>
#include <vector>

namespace quendal {

class CellTable;
class CRegisterDoc;
struct AppState;

// The editor of a register document on its grid: one row per register with
// its number (column 0), value (column 1) and one-line comment (column 2).
// The Qt window shows the grid and hands its keys to handleKey first.
class CRegisterView {
public:
    enum class Key { DeleteRow /* Ctrl+Y */, InsertRow /* Ctrl+Enter */, Enter, Other };
    static constexpr int kNumberColumn = 0;
    static constexpr int kValueColumn = 1;
    static constexpr int kCommentColumn = 2;
    static constexpr int kColumnWidths[3] = {50, 150, 600};

    CRegisterView(CRegisterDoc& document, CellTable& grid);
    ~CRegisterView();
    CRegisterView(const CRegisterView&) = delete;
    CRegisterView& operator=(const CRegisterView&) = delete;

    // Fills the grid from a received set (taken from the transfer state) or
    // from the document; an empty document shows one empty register.
    void open(AppState& state);
    // The header row in the current language.
    void retranslate();

    int rowCount() const;
    const std::string& value(int row) const;
    const std::string& comment(int row) const;
    void setValue(int row, std::string value);
    // Comments are single lines: line breaks are dropped.
    void setComment(int row, std::string comment);
    // The value column, rows 1 to last: what a send takes from the active editor.
    std::vector<std::string> values() const;

    // A key before the grid sees it, acting on the grid's focus row. True when
    // the key was used up; the grid's focus then says where the caret goes.
    bool handleKey(Key key);

private:
    void decodeComments(const std::vector<std::string>& section);
    void setUpRow(int row, std::string value);
    void renumberFrom(int row);

    CRegisterDoc& m_doc;
    CellTable& m_grid;
};

} // namespace quendal

/*
 * Drives the register editor on a CellTable whose row 0 is a read-only header and rows 1 to N hold
 * number, value and comment. The constructor attaches the view to the document and the destructor
 * detaches it, so CRegisterDoc saves from the grid only while this view exists. open fills the
 * grid and decodes the document's comment section. handleKey applies row commands before the grid
 * sees the key. The accessors serve saving and sending.
 */
#include "documents/register_view.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/register_doc.h"
#include "grid/cell_table.h"
#include "app/app_state.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace quendal {

CRegisterView::CRegisterView(CRegisterDoc& document, CellTable& grid)
    : m_doc(document), m_grid(grid) {
    m_doc.attachView(this);
}

CRegisterView::~CRegisterView() {
    m_doc.attachView(nullptr);
}

void CRegisterView::open(AppState& state) {
    const bool received = state.registersReceived;
    const std::vector<std::string> values = received ? state.receivedLines : m_doc.lines;
    // The received flag is consumed here, so a later open reads the document's lines.
    state.registersReceived = false;
    // At least one register row, plus one grid row for the header.
    const std::size_t rows = std::max<std::size_t>(values.size(), 1);
    Cell header;
    header.readOnly = true;
    m_grid.reset(static_cast<int>(rows) + 1, {header, header, header});
    m_grid.setText(0, kNumberColumn, tr(sid::LineNumberHeader));
    m_grid.setText(0, kValueColumn, tr(sid::RegisterValueHeader));
    m_grid.setText(0, kCommentColumn, tr(sid::CommentHeader));
    for (int row = 1; row <= rowCount(); ++row)
        setUpRow(row, values.empty() ? std::string() : values[static_cast<std::size_t>(row - 1)]);
    // An empty set leaves the comments empty and the document unmodified.
    if (!values.empty()) {
        if (received)
            m_doc.setModified(true);
        decodeComments(m_doc.commentSection);
    }
    m_grid.setFocus(1, 1);
}

void CRegisterView::setUpRow(int row, std::string value) {
    Cell number;
    number.text = std::to_string(row);
    number.format.horizontal = HorizontalAlign::Right;
    number.readOnly = true;
    m_grid.setCell(row, kNumberColumn, std::move(number));
    Cell valueCell;
    valueCell.text = std::move(value);
    valueCell.format.horizontal = HorizontalAlign::Right;
    m_grid.setCell(row, kValueColumn, std::move(valueCell));
    m_grid.setCell(row, kCommentColumn, Cell{});
}

namespace {
// "$<row>,<count>" (the count may be missing, blanks may follow). Other lines
// beginning with "$" are comment text the operator wrote.
bool isCommentHeader(std::string_view entry) {
    // Scanning starts after the '$'. For example, "$12,1  " and "$7" pass, but "$", "$12," and
    // "$12x" fail.
    std::size_t at = 1;
    // Advances `at` over a run of digits; true when there was at least one digit.
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < entry.size() && entry[at] >= '0' && entry[at] <= '9')
            ++at;
        return at > from;
    };
    if (entry.empty() || entry.front() != '$' || !digits())
        return false;
    if (at < entry.size() && entry[at] == ',') {
        ++at;
        if (!digits())
            return false;
    }
    // Only blanks may follow the number or the count.
    return entry.find_first_not_of(' ', at) == std::string_view::npos;
}
} // namespace

// Headers "$<row>,<count>" start a comment; every other line is appended to
// it without separator, so a comment of several lines becomes one line. The
// <count> lines after a header are comment text even where they look like a
// header: a comment such as "$100" comes back as written.
void CRegisterView::decodeComments(const std::vector<std::string>& section) {
    // Traced example: for the section {"$3,1", "$100", "more"}, the header sets row 3 with one
    // text line, "$100" is taken as that text, and "more" is appended. Row 3 then shows
    // "$100more". Text before the first header has pendingRow 0 and is dropped.
    int pendingRow = 0;
    unsigned long textLines = 0;
    std::string pending;
    const auto store = [&] {
        // Empty comments are dropped, and so are rows outside 1 to rowCount().
        if (!pending.empty() && pendingRow >= 1 && pendingRow <= rowCount())
            m_grid.setText(pendingRow, kCommentColumn, pending);
        pending.clear();
    };
    for (const std::string& entry : section) {
        if (textLines > 0 || !isCommentHeader(entry)) {
            if (textLines > 0)
                --textLines;
            pending += entry;
            continue;
        }
        store();
        // Reset first, because from_chars leaves the target unchanged when it fails. A row number
        // too large for int therefore stays 0, and that comment is dropped.
        pendingRow = 0;
        textLines = 0;
        const char* end = entry.data() + entry.size();
        const auto number = std::from_chars(entry.data() + 1, end, pendingRow);
        // Without ",<count>", textLines stays 0, so the next header-like line starts a new
        // comment.
        if (number.ptr != end && *number.ptr == ',')
            std::from_chars(number.ptr + 1, end, textLines);
    }
    store();
}

int CRegisterView::rowCount() const {
    // Grid row 0 is the header.
    return m_grid.rowCount() - 1;
}

const std::string& CRegisterView::value(int row) const {
    return m_grid.cell(row, kValueColumn).text;
}

const std::string& CRegisterView::comment(int row) const {
    return m_grid.cell(row, kCommentColumn).text;
}

void CRegisterView::setValue(int row, std::string value) {
    m_grid.setText(row, kValueColumn, std::move(value));
}

void CRegisterView::setComment(int row, std::string comment) {
    // Line breaks are dropped because the saved file gives each comment one line.
    std::erase_if(comment, [](char c) { return c == '\r' || c == '\n'; });
    m_grid.setText(row, kCommentColumn, std::move(comment));
}

std::vector<std::string> CRegisterView::values() const {
    std::vector<std::string> list;
    for (int row = 1; row <= rowCount(); ++row)
        list.push_back(value(row));
    return list;
}

void CRegisterView::renumberFrom(int row) {
    for (int r = row; r <= rowCount(); ++r)
        m_grid.setText(r, kNumberColumn, std::to_string(r));
}

bool CRegisterView::handleKey(Key key) {
    // Every key, Other included, marks the document modified.
    if (!m_doc.isModified())
        m_doc.setModified(true);
    const int row = m_grid.focusRow();
    const bool onRegister = row >= 1 && row <= rowCount();
    switch (key) {
    case Key::DeleteRow:
        // The only register row stays.
        if (onRegister && m_grid.rowCount() >= 3) {
            m_grid.removeRows(row);
            renumberFrom(row);
            m_grid.setFocus(std::min(row, rowCount()), kValueColumn);
        }
        return true;
    case Key::InsertRow:
        if (onRegister) {
            m_grid.insertRows(row);
            setUpRow(row, {});
            renumberFrom(row);
            m_grid.setFocus(row, kValueColumn);
        }
        return true;
    case Key::Enter:
        // Enter is consumed only on the last register, where it appends an empty one. Elsewhere
        // the grid handles it.
        if (row != rowCount())
            return false;
        m_grid.insertRows(m_grid.rowCount());
        setUpRow(rowCount(), {});
        m_grid.setFocus(rowCount(), kValueColumn);
        return true;
    case Key::Other:
        break;
    }
    return false;
}

} // namespace quendal

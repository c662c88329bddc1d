#include "documents/register_view.h"

#include "documents/register_doc.h"
#include "transfer/transfer_state.h"

#include <charconv>
#include <cstdlib>

namespace quendal {

void CRegisterView::open(CRegisterDoc& doc, TransferState& state) {
    m_doc = &doc;
    const bool received = state.registersReceived;
    const std::vector<std::string>& values = received ? state.receivedLines : doc.lines;
    state.registersReceived = false;
    m_rows.assign(1, Row{});
    if (values.empty())
        return;
    if (received)
        doc.modified = true;
    m_rows.assign(values.size(), Row{});
    for (std::size_t i = 0; i < values.size(); ++i)
        m_rows[i].value = values[i];
    decodeComments(doc.commentSection);
}

// Headers "$<row>,<count>" start a comment; every other line is appended to
// it without separator, so a comment of several lines becomes one line.
void CRegisterView::decodeComments(const std::vector<std::string>& section) {
    int pendingRow = 0;
    std::string pending;
    const auto store = [&] {
        if (!pending.empty() && pendingRow >= 1 && pendingRow <= rowCount())
            m_rows[index(pendingRow)].comment = pending;
        pending.clear();
    };
    for (const std::string& entry : section) {
        if (entry.empty() || entry.front() != '$') {
            pending += entry;
            continue;
        }
        store();
        pendingRow = 0;
        std::from_chars(entry.data() + 1, entry.data() + entry.size(), pendingRow);
    }
    store();
}

void CRegisterView::setComment(int row, std::string comment) {
    std::erase_if(comment, [](char c) { return c == '\r' || c == '\n'; });
    m_rows.at(index(row)).comment = std::move(comment);
}

std::vector<std::string> CRegisterView::values() const {
    std::vector<std::string> list;
    list.reserve(m_rows.size());
    for (const Row& row : m_rows)
        list.push_back(row.value);
    return list;
}

CRegisterView::KeyResult CRegisterView::handleKey(Key key, int focusRow) {
    if (m_doc)
        m_doc->modified = true;
    switch (key) {
    case Key::DeleteRow:
        if (focusRow >= 1 && focusRow <= rowCount() && rowCount() >= 2) {
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index(focusRow)));
            return {true, std::min(focusRow, rowCount())};
        }
        return {true, 0};
    case Key::InsertRow:
        if (focusRow >= 1 && focusRow <= rowCount()) {
            m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(index(focusRow)), Row{});
            return {true, focusRow};
        }
        return {true, 0};
    case Key::Enter:
        if (focusRow == rowCount()) {
            m_rows.push_back(Row{});
            return {true, rowCount()};
        }
        return {false, 0};
    case Key::Other:
        break;
    }
    return {false, 0};
}

} // namespace quendal

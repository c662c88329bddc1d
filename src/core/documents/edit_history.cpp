/*
 * Keeps a newest-first deque of undo records, capped at Depth by dropping the oldest from the
 * back.
 */
#include "documents/edit_history.h"

namespace quendal {

void EditHistory::push(sUnDo record) {
    if (m_records.size() >= Depth)
        m_records.pop_back();
    m_records.push_front(std::move(record));
}

sUnDo EditHistory::takeNewest() {
    sUnDo record = std::move(m_records.front());
    m_records.pop_front();
    return record;
}

} // namespace quendal

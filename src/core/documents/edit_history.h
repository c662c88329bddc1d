#pragma once

#include "documents/s_un_do.h"

#include <deque>

namespace quendal {

// An undo or redo history: newest record at index 0, at most `Depth` records;
// pushing onto a full history drops the oldest.
class EditHistory {
public:
    static constexpr std::size_t Depth = 50;

    void push(sUnDo record);
    // Removes and returns record 0. Must not be called on an empty history.
    sUnDo takeNewest();
    bool empty() const { return m_records.empty(); }
    std::size_t size() const { return m_records.size(); }
    const sUnDo& at(std::size_t index) const { return m_records.at(index); }
    void clear() { m_records.clear(); }

private:
    std::deque<sUnDo> m_records;
};

} // namespace quendal

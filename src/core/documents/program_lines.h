#pragma once

#include "documents/program_section.h"
#include "grid/lazy_rows.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// The program lines of a program file's bytes: the lines before the first
// one that begins with "$", trimmed of blanks. Loading makes one pass over
// the bytes that counts the lines and notes where every 64th begins; a line
// is found from there when asked for, and the next one from the last.
class ProgramLines : public LazySpans {
public:
    static constexpr std::size_t Stride = ProgramSection::Stride;

    explicit ProgramLines(std::shared_ptr<const std::string> bytes);

    std::size_t size() const override { return m_count; }
    TextSpan at(std::size_t i) const override;
    std::string_view line(std::size_t i) const;

    // Where the comment section begins: the first line that begins with "$",
    // or the end of the bytes.
    std::size_t end() const { return m_end; }
    // The lines whose trimmed text is longer than `limit`, in order.
    std::vector<std::size_t> longerThan(std::size_t limit) const;

private:
    std::size_t startOfLine(std::size_t i) const;
    // The first LF from `from` on, or end() when there is none before it.
    std::size_t nextLineFeed(std::size_t from) const;

    std::shared_ptr<const std::string> m_bytes;
    std::size_t m_end = 0;
    std::size_t m_count = 0;
    std::vector<std::uint32_t> m_checkpoints; // start of lines 0, Stride, 2 * Stride, ...
    // The line found last and where the line after it begins.
    mutable std::size_t m_lastLine = 0;
    mutable std::size_t m_lastNext = 0;
    mutable bool m_hasLast = false;
    // The LF mask of the 64 bytes from m_maskBlock, looked at last.
    mutable std::size_t m_maskBlock = static_cast<std::size_t>(-1);
    mutable std::uint64_t m_mask = 0;
};

} // namespace quendal

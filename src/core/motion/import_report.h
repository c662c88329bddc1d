#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace quendal {

// What an import made and what it left out, for the operator:
// "Imported 412 objects; skipped 22 TEXT, 3 HATCH".
class ImportReport {
public:
    void skipped(const std::string& what, std::size_t count = 1) { m_skipped[what] += count; }
    void setImported(std::size_t count) { m_imported = count; }

    std::size_t imported() const { return m_imported; }
    const std::map<std::string, std::size_t>& skippedCounts() const { return m_skipped; }
    std::size_t skippedCount(const std::string& what) const;
    std::string text() const;

private:
    std::size_t m_imported = 0;
    std::map<std::string, std::size_t> m_skipped;
};

} // namespace quendal

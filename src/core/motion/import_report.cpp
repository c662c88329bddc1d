/*
 * Reads the counts an import collected. skippedCount() gives 0 for a name never recorded, and
 * text() renders the imported total, singular or plural, followed by the skipped names by
 * descending count.
 */
#include "motion/import_report.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quendal {

std::size_t ImportReport::skippedCount(const std::string& what) const {
    const auto found = m_skipped.find(what);
    return found == m_skipped.end() ? 0 : found->second;
}

std::string ImportReport::text() const {
    std::string text =
        "Imported " + std::to_string(m_imported) + (m_imported == 1 ? " object" : " objects");
    if (m_skipped.empty()) {
        return text;
    }
    // Most frequent first; names in order among equals.
    std::vector<std::pair<std::string, std::size_t>> skipped(m_skipped.begin(), m_skipped.end());
    // For TEXT 22, HATCH 3 and MTEXT 3 this gives "22 TEXT, 3 HATCH, 3 MTEXT".
    std::stable_sort(skipped.begin(), skipped.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    text += "; skipped";
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(skipped[i].second) + " " + skipped[i].first;
    }
    return text;
}

} // namespace quendal

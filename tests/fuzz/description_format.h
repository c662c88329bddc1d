#pragma once

#include "documents/parameter_view.h"

#include <string_view>

namespace quendal::fuzz {

// Whether the descriptions a parameter editor shows can be written to an
// ".apa" file and read back. A description line that begins with "$" cannot:
// read again it counts as a block header, so the file announces one more
// parameter than it describes and is refused. Such lines come only from a
// hand-edited file (descriptions are read-only in the editor).
inline bool descriptionsFitTheFormat(const CParameterView& view) {
    for (int p = 1; p <= view.parametersPerAxis() && p <= view.rowCount(); ++p) {
        const std::string_view text = view.description(p);
        if (text.starts_with('$') || text.find("\n$") != std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace quendal::fuzz

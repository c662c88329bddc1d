/*
 * Counts the values the controller refused and keeps the label of the first one; report puts the
 * count, the total and that label into one error message.
 */
#include "transfer/refused_values.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

void RefusedValues::note(const std::string& label) {
    if (m_count++ == 0)
        m_first = label;
}

void RefusedValues::report(Operator& op, int total) const {
    op.message(formatText(tr(sid::ValuesRefused),
                          {std::to_string(m_count), std::to_string(total), m_first}),
               MessageIcon::Error);
}

} // namespace quendal

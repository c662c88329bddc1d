/*
 * Holds the parts of a controller's working memory a card operation read out, and tells whether
 * anything is held and how to name it to the operator.
 */
#include "transfer/card_backup.h"

#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

bool CardBackup::empty() const {
    // An emplaced but empty program list counts as empty, while a parameter or register set counts
    // once present, even with no values.
    return (!programs || programs->empty()) && !parameters && !registers;
}

std::string CardBackup::describe() const {
    std::vector<std::string> parts;
    if (programs && !programs->empty()) {
        std::string names;
        for (const RecoveredProgram& program : *programs)
            names += (names.empty() ? "" : ", ") + program.name;
        parts.push_back(formatText(tr(sid::CardBackupPrograms), {names}));
    }
    if (parameters)
        parts.push_back(tr(sid::CardBackupParameters));
    if (registers)
        parts.push_back(tr(sid::CardBackupRegisters));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

} // namespace quendal

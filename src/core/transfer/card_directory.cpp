/*
 * Reads the NornCard's directory through ProgramDirectory, one card listing per kind, and turns
 * each entry into a CardDirectoryEntry with its kind and the name ProgramDirectory finds in it.
 * show puts the whole card into the operator's list dialog with a status line counting each kind.
 * lineOf lines the entries up by putting the kind word in a fixed column.
 */
#include "transfer/card_directory.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "transfer/program_directory.h"

#include <algorithm>

namespace quendal {

namespace {
// The directory line starts at this column after the kind word, or one blank after a word of 15
// characters or more.
constexpr std::size_t kKindColumn = 15;
}

std::optional<std::vector<CardDirectoryEntry>> CardDirectory::read(CardKind only) {
    const std::vector<CardKind> kinds =
        only == CardKind::All
            ? std::vector<CardKind>{CardKind::Program, CardKind::Parameter, CardKind::Register}
            : std::vector<CardKind>{only};
    ProgramDirectory directory(m_ctx);
    std::vector<CardDirectoryEntry> objects;
    for (const CardKind kind : kinds) {
        const auto entries = directory.list(cardListingOf(kind));
        // A failed listing of any kind discards the kinds already read.
        if (!entries)
            return std::nullopt;
        for (const std::string& entry : *entries)
            objects.push_back({kind, directory.nameOf(entry), entry});
    }
    return objects;
}

std::string CardDirectory::kindWord(CardKind kind) {
    switch (kind) {
    case CardKind::Parameter:
        return tr(sid::CardKindParameter);
    case CardKind::Register:
        return tr(sid::CardKindRegister);
    default:
        return tr(sid::CardKindProgram);
    }
}

std::string CardDirectory::lineOf(const CardDirectoryEntry& entry) {
    std::string word = kindWord(entry.kind);
    // "Program" (7 characters) is padded to 15; a 17-character word gets one blank and becomes 18.
    word.resize(std::max(word.size() + 1, kKindColumn), ' ');
    return word + entry.entry;
}

bool CardDirectory::show() {
    TransferFlagsGuard flags(m_ctx.state, false);
    // transferRunning stays raised while the listings are read.
    m_ctx.state.transferRunning = true;
    const auto objects = read();
    if (!objects)
        return false;
    int counts[3] = {0, 0, 0};
    ListRequest request;
    request.caption = tr(sid::CardDirectoryCaption);
    request.label = tr(sid::CardDirectoryLabel);
    for (const CardDirectoryEntry& object : *objects) {
        request.items.push_back(lineOf(object));
        // Counted by enum value: Program 0, Parameter 1, Register 2. read() with All yields only
        // these three kinds, so index 3 is never reached.
        ++counts[static_cast<int>(object.kind)];
    }
    request.statusLine = formatText(
        tr(sid::CardDirectoryCounts),
        {std::to_string(counts[0]), std::to_string(counts[1]), std::to_string(counts[2])});
    (void)m_ctx.op.chooseFromList(request);
    return true;
}

} // namespace quendal

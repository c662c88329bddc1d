#pragma once

#include "transfer/card_transfer.h"
#include "transfer/transfer_context.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {

// One object on the NornCard: its kind, name and the directory line as the
// controller gives it (without the kind letter).
struct CardDirectoryEntry {
    CardKind kind = CardKind::Program;
    std::string name;
    std::string entry;
};

// The NornCard's directory: programs, parameter sets and register sets
// ("IM" + index, one pass per kind), read only.
class CardDirectory {
public:
    explicit CardDirectory(TransferContext& context) : m_ctx(context) {}

    // Objects of `only`, or of the three kinds in that order when it is
    // All; nullopt when a listing command failed.
    std::optional<std::vector<CardDirectoryEntry>> read(CardKind only = CardKind::All);

    // The "NornCard directory" command: the whole card in the list dialog,
    // with the counts under it. False when the listing failed.
    bool show();

    // "Program       DEMO   3": kind word, then the directory line.
    static std::string lineOf(const CardDirectoryEntry& entry);
    static std::string kindWord(CardKind kind);

private:
    TransferContext& m_ctx;
};

} // namespace quendal

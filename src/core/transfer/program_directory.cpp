/*
 * Lists the program directory of the controller or its card by asking for its entries one index at
 * a time, and lets the operator choose names from that listing. list sends "IP<n>" or "IM<n>"
 * until the controller refuses, and keeps only card entries of the requested kind letter. choose
 * shows the listing through the operator and turns the chosen indices back into names cut to the
 * name width of the controller type. unreadable shows an error message and marks the link's reply
 * as not understood.
 */
#include "transfer/program_directory.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"

#include <set>

namespace quendal {

namespace {

// More entries than any controller's or card's directory holds.
constexpr int kMaxEntries = 1000;

// Controller mode, and any value not listed, falls through to the controller's program label.
int labelFor(ListingMode mode) {
    switch (mode) {
    case ListingMode::CardPrograms:
        return sid::ProgramsOnCard;
    case ListingMode::CardParameters:
        return sid::ParameterSetsOnCard;
    case ListingMode::CardRegisters:
        return sid::RegistersOnCard;
    case ListingMode::Controller:
        break;
    }
    return sid::ProgramsOnController;
}

// The leading letter that marks a card entry's kind; Controller returns 0, which list never
// compares because it filters only card entries.
char cardKind(ListingMode mode) {
    switch (mode) {
    case ListingMode::CardPrograms:
        return 'P';
    case ListingMode::CardParameters:
        return 'A';
    case ListingMode::CardRegisters:
        return 'R';
    case ListingMode::Controller:
        break;
    }
    return 0;
}

} // namespace

// The listing ends at the first NAK. A line that never says NAK (noise, a
// controller that repeats itself) must not keep it going: a reply that is
// neither ACK nor NAK, an entry seen before or more entries than any
// directory holds end it with an error.
std::optional<std::vector<std::string>> ProgramDirectory::list(ListingMode mode) {
    const bool card = mode != ListingMode::Controller;
    std::vector<std::string> entries;
    std::set<std::string> seen;
    for (int index = 1;; ++index) {
        std::string reply;
        if (!m_context.send((card ? "IM" : "IP") + std::to_string(index), reply))
            return std::nullopt;
        // A refusal is the normal end of the listing, and the entries gathered so far are
        // returned, possibly none.
        if (m_context.refused())
            return entries;
        if (m_context.link.lastStatus != ctl::ACK)
            return unreadable(
                formatText(tr(sid::DirectoryEntryNotUnderstood), {std::to_string(index)}));
        // Repeats are judged on the whole reply, kind letter included, so entries of other kinds
        // that are skipped still count here.
        if (!seen.insert(reply).second)
            return unreadable(
                formatText(tr(sid::DirectoryEntryRepeated), {std::to_string(index), reply}));
        // The limit is checked after the entry is read, so exactly kMaxEntries entries are
        // accepted and entry 1001 fails.
        if (index > kMaxEntries)
            return unreadable(formatText(tr(sid::DirectoryTooLong), {std::to_string(kMaxEntries)}));
        if (!card)
            entries.push_back(reply);
        else if (!reply.empty() && reply.front() == cardKind(mode))
            entries.push_back(reply.substr(1));
    }
}

bool ProgramDirectory::controllerRefuses() {
    std::string version;
    // True only when "IVR" was sent and then refused; a failed send gives false.
    return m_context.send("IVR", version) && m_context.refused();
}

std::nullopt_t ProgramDirectory::unreadable(const std::string& why) {
    m_context.op.message(why, MessageIcon::Error);
    m_context.link.replyNotUnderstood();
    return std::nullopt;
}

std::string ProgramDirectory::nameOf(const std::string& entry) const {
    switch (m_context.type()) {
    case ControllerType::QraWra:
        // Only the first 8 characters hold the name; substr also accepts a shorter entry.
        return trimBlanks(entry.substr(0, 8));
    case ControllerType::PrqAlpha:
        return trimBlanks(entry.substr(0, 6));
    case ControllerType::Vkl:
        break;
    }
    return trimBlanks(entry);
}

std::vector<std::string> ProgramDirectory::choose(int captionId, ListingMode mode, bool multiple,
                                                  const std::string& statusLine) {
    const auto entries = list(mode);
    if (!entries)
        return {};
    ListRequest request;
    request.caption = tr(captionId);
    request.label = tr(labelFor(mode));
    request.items = *entries;
    request.multiple = multiple;
    request.statusLine = statusLine;
    std::vector<std::string> names;
    // When listing fails, choose returns empty without showing the list; indices outside the
    // listing are ignored.
    for (int index : m_context.op.chooseFromList(request))
        if (index >= 0 && static_cast<std::size_t>(index) < entries->size())
            names.push_back(nameOf((*entries)[static_cast<std::size_t>(index)]));
    return names;
}

} // namespace quendal

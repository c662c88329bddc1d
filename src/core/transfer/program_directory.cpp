#include "transfer/program_directory.h"

#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {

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

std::optional<std::vector<std::string>> ProgramDirectory::list(ListingMode mode) {
    const bool card = mode != ListingMode::Controller;
    std::vector<std::string> entries;
    for (int index = 1;; ++index) {
        std::string reply;
        if (!m_context.send((card ? "IM" : "IP") + std::to_string(index), reply))
            return std::nullopt;
        if (m_context.refused())
            return entries;
        if (!card)
            entries.push_back(reply);
        else if (!reply.empty() && reply.front() == cardKind(mode))
            entries.push_back(reply.substr(1));
    }
}

std::string ProgramDirectory::nameOf(const std::string& entry) const {
    switch (m_context.type()) {
    case ControllerType::QraWra:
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
    for (int index : m_context.op.chooseFromList(request))
        if (index >= 0 && static_cast<std::size_t>(index) < entries->size())
            names.push_back(nameOf((*entries)[static_cast<std::size_t>(index)]));
    return names;
}

} // namespace quendal

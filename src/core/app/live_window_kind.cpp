/*
 * Maps the six live windows between their view class names, settings slots and captions, and picks
 * which one a command or a saved window opens for the current controller type.
 */
#include "app/live_window_kind.h"

#include "app/command_ids.h"
#include "app/string_ids.h"
#include "app/string_table.h"

#include <algorithm>

namespace quendal {

namespace {
// Slots follow the table order, 1 to 6. byClassName returns the first matching row, so class names
// must stay distinct.
constexpr LiveWindowKind kKinds[] = {
    {1, "CDirektBetrieb", "DirektBetrieb", sid::TitleDirectMode},
    {2, "CFahrBetrieb", "FahrBetrieb", sid::TitleOperation},
    {3, "CStatusErweitert", "StatusErweitert", sid::TitleStatusMonitor},
    {4, "CShowPosition", "ShowPosition", sid::TitleShowPosition},
    {5, "CIoMonitor", "IoMonitor", sid::TitleIoMonitorVkl},
    {6, "CIoMonQRA", "IoMonQRA", sid::TitleIoMonitorQra},
};
} // namespace

std::span<const LiveWindowKind> LiveWindowKinds::all() {
    return kKinds;
}

const LiveWindowKind* LiveWindowKinds::byClassName(std::string_view className) {
    const auto it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [&](const LiveWindowKind& k) { return k.className == className; });
    return it == std::end(kKinds) ? nullptr : &*it;
}

// Every controller type other than Vkl gets the QRA monitor; an unknown command id gives nullptr.
const LiveWindowKind* LiveWindowKinds::forCommand(int commandId, ControllerType type) {
    switch (commandId) {
    case cmd::DirectMode:
        return byClassName("CDirektBetrieb");
    case cmd::Operation:
        return byClassName("CFahrBetrieb");
    case cmd::StatusMonitor:
        return byClassName("CStatusErweitert");
    case cmd::PositionDisplay:
        return byClassName("CShowPosition");
    case cmd::IoMonitor:
        return byClassName(type == ControllerType::Vkl ? "CIoMonitor" : "CIoMonQRA");
    default:
        return nullptr;
    }
}

// A window saved as CIoMonitor while the type is PrqAlpha comes back as CIoMonQRA; a name not in
// the table gives nullptr.
const LiveWindowKind* LiveWindowKinds::forRestore(std::string_view savedClass,
                                                  ControllerType type) {
    if (savedClass == "CIoMonitor" || savedClass == "CIoMonQRA")
        return forCommand(cmd::IoMonitor, type);
    return byClassName(savedClass);
}

std::string LiveWindowKinds::captionOf(const LiveWindowKind& kind, ControllerType type) {
    // Only the QRA monitor under PrqAlpha gets this fixed, untranslated caption; every other kind
    // and type reads its title through tr.
    if (kind.className == "CIoMonQRA" && type == ControllerType::PrqAlpha)
        return "IO-Monitor PRQ";
    return tr(kind.titleId);
}

} // namespace quendal

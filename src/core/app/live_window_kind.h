#pragma once

#include "link/controller_type.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quendal {

// The six live-window kinds: their view class, document template, caption
// string and the slot their position is saved in.
struct LiveWindowKind {
    int slot;                      // 1..6 in the "Window" section
    std::string_view className;    // "CDirektBetrieb"
    std::string_view templateName; // the class name without the leading "C"
    int titleId;                   // caption string
};

class LiveWindowKinds {
public:
    static std::span<const LiveWindowKind> all();
    static const LiveWindowKind* byClassName(std::string_view className);
    // The window a live-window command opens; the I/O monitor depends on the type.
    static const LiveWindowKind* forCommand(int commandId, ControllerType type);
    // A saved I/O monitor is reopened as the monitor of the current type.
    static const LiveWindowKind* forRestore(std::string_view savedClass, ControllerType type);
    // The caption a window of `kind` carries, by which the main window finds
    // it again: the title string, but "IO-Monitor PRQ" for the PRQ-alpha
    // I/O monitor.
    static std::string captionOf(const LiveWindowKind& kind, ControllerType type);
};

} // namespace quendal

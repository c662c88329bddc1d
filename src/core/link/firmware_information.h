#pragma once

#include <optional>
#include <string>

namespace quendal {

class ControllerLink;

// Collects the version texts of the controller's processors into one report:
// a header naming the family, then one line per processor. Each query shows
// time-out messages; if any of them fails there is no report at all.
class FirmwareInformation {
public:
    // `refused`, when given, tells whether any query was answered with NAK
    // (its line then shows an empty text).
    static std::optional<std::string> collect(ControllerLink& link, bool* refused = nullptr);
};

} // namespace quendal

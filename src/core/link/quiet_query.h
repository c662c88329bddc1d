#pragma once

#include <string>
#include <string_view>

namespace quendal {

class ControllerLink;

// Sends one command with a short time-out and no time-out message, then puts
// the link's time-out back to its default. True when a reply arrived.
bool quietQuery(ControllerLink& link, std::string_view command, std::string& reply, int timeoutMs);

} // namespace quendal

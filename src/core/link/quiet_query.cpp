/*
 * Runs one command under a temporary time-out, passing false to SendCommand, and then puts the
 * link's default time-out back.
 */
#include "link/quiet_query.h"

#include "link/controller_link.h"

namespace quendal {

bool quietQuery(ControllerLink& link, std::string_view command, std::string& reply, int timeoutMs) {
    link.timeoutMs = timeoutMs;
    const bool answered = link.SendCommand(command, reply, false);
    // This restores the default, not the earlier value, so any other time-out the caller had set
    // is lost.
    link.timeoutMs = ControllerLink::kDefaultTimeoutMs;
    return answered;
}

} // namespace quendal

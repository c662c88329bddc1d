/*
 * Sends the controller its restart command and returns only whether the transaction succeeded; the
 * reply is discarded.
 */
#include "link/controller_reset.h"

#include "link/controller_link.h"

#include <string>

namespace quendal {

bool resetController(ControllerLink& link) {
    std::string reply;
    return link.SendCommand("CR", reply, true);
}

} // namespace quendal

/*
 * Formats a logged reply by its status byte. ACK shows the reply, NAK drops it, and any other
 * status marks the reply with "<?}".
 */
#include "link/reply_log_line.h"

#include "link/control_bytes.h"

namespace quendal {

std::string replyLogLine(unsigned char status, const std::string& reply) {
    if (status == static_cast<unsigned char>(ctl::ACK))
        return "<ACK> " + reply + "\r\n";
    if (status == static_cast<unsigned char>(ctl::NAK))
        return "<NAK>\r\n";
    return "<?}" + reply + "\r\n";
}

} // namespace quendal

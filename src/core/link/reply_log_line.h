#pragma once

#include <string>

namespace quendal {

// One log line for a completed transaction, as direct mode writes it:
// "<ACK> " + reply, "<NAK>" (reply not shown), or "<?}" + reply for any
// other status byte. Ends in CR LF.
std::string replyLogLine(unsigned char status, const std::string& reply);

} // namespace quendal

#pragma once

#include "link/control_bytes.h"

#include <functional>
#include <optional>
#include <string>

namespace quendal::sim {

// What a command handler answers: the status byte, the reply text, and an
// action that takes effect only after the reply has been framed (a checksum
// mode or baud rate switch must not change the reply to the switch itself).
struct SimReply {
    char status = ctl::ACK;
    std::string text;
    std::function<void()> afterReply;
    // Sent as they are instead of a framed reply (a boot loader's answer).
    std::optional<std::string> raw;

    static SimReply ack(std::string replyText = {}) { return {ctl::ACK, std::move(replyText), {}, {}}; }
    static SimReply nak() { return {ctl::NAK, {}, {}, {}}; }
};

} // namespace quendal::sim

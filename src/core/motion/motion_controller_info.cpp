/*
 * Reads the motion creator's settings from a controller over a ControllerLink. read sends "IAR"
 * first and stops unless two axes are reported; after that it reads the two axis factors, queries
 * "IVIR" for arc support and reads the position. Every query goes through quietQuery with
 * kQueryTimeoutMs, and readNumber turns a failed query into the caller's fallback, so a silent
 * controller leaves the defaults in place. Replies are parsed by number, which gives 0 for any
 * text that is not a decimal.
 */
#include "motion/motion_controller_info.h"

#include "link/controller_link.h"
#include "link/quiet_query.h"

#include <algorithm>
#include <charconv>

namespace quendal {

namespace {

bool query(ControllerLink& link, std::string_view command, std::string& reply) {
    return quietQuery(link, command, reply, MotionControllerInfo::kQueryTimeoutMs);
}

// replyOut is written only when the query answered, so on failure it keeps whatever text it held
// before.
double readNumber(ControllerLink& link, std::string_view command, double fallback,
                  std::string* replyOut = nullptr) {
    std::string reply;
    if (!query(link, command, reply)) {
        return fallback;
    }
    if (replyOut != nullptr) {
        *replyOut = reply;
    }
    return MotionControllerInfo::number(reply);
}

} // namespace

double MotionControllerInfo::number(std::string_view reply) {
    // from_chars accepts no leading whitespace, so it is skipped here; an empty or all-blank reply
    // gives 0.
    const auto first = reply.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return 0.0;
    }
    reply.remove_prefix(first);
    // from_chars also rejects a leading '+', so "+12.5" needs the sign removed to read as 12.5;
    // text after the number is ignored, so "3 axes" reads as 3.
    if (reply.starts_with('+')) {
        reply.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(reply.data(), reply.data() + reply.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

bool MotionControllerInfo::arcSupportFrom(bool answered, std::string_view reply,
                                          ControllerType type) {
    // With no answer at all, arc support is assumed only for ControllerType::QraWra; any answer is
    // judged by its text alone.
    if (!answered) {
        return type == ControllerType::QraWra;
    }
    return reply.find("PCL 6025") != std::string_view::npos;
}

DrawPoint MotionControllerInfo::readPosition(ControllerLink& link) {
    return {readNumber(link, "XP20R", 0.0), readNumber(link, "YP20R", 0.0)};
}

MotionControllerInfo MotionControllerInfo::read(ControllerLink& link, ControllerType type) {
    MotionControllerInfo info;
    std::string reply;
    if (query(link, "IAR", reply)) {
        // Capped at 2, so a reply of "4" still counts as two axes; a failed query keeps the
        // default of 2 and the read goes on.
        info.axisCount = std::min(clampedInt(number(reply)), 2);
    }
    if (info.axisCount < 2) {
        return info; // the editor refuses to open
    }
    std::string factorReply;
    // Both reads share factorReply and readNumber writes it only on success, so the number format
    // follows axis 2's reply, falls back to axis 1's when that fails, and gets 0 decimals from the
    // empty string when both fail.
    info.factorX = readNumber(link, "1P3R", 1.0, &factorReply);
    info.factorY = readNumber(link, "2P3R", 1.0, &factorReply);
    info.numberFormat = NumberFormat::fromReply(factorReply);
    // When this query fails, reply may still hold the "IAR" text, but arcSupportFrom ignores the
    // reply when answered is false.
    const bool answered = query(link, "IVIR", reply);
    info.arcSupport = arcSupportFrom(answered, reply, type);
    info.position = readPosition(link);
    return info;
}

} // namespace quendal

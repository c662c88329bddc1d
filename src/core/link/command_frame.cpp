/*
 * Builds command frames for the controller families and takes replies apart. BuildFrame wraps a
 * command in STX, an optional address prefix and XOR checksum, and the family's end bytes.
 * ReplyComplete tells when received bytes end with the family's terminator, and ParseReply then
 * cuts out status and text by a fixed count of frame bytes. RefusalCarriesChecksum spots a
 * checksum-mode NAK read without checksum, and describeBytes renders frames for logs.
 */
#include "link/command_frame.h"

#include "link/control_bytes.h"

#include <cstdio>

namespace quendal {

std::string checksumDigits(std::string_view bytes) {
    unsigned char sum = 0;
    for (char c : bytes)
        sum ^= static_cast<unsigned char>(c);
    char digits[3];
    // Two hex digits plus the NUL fill the 3-byte buffer.
    std::snprintf(digits, sizeof digits, "%02X", sum);
    return digits;
}

char replyTerminator(ControllerType type) {
    return type == ControllerType::Vkl ? ctl::ETX : ctl::LF;
}

static std::string_view frameEnd(ControllerType type) {
    static constexpr char withCrLf[] = {ctl::ETX, ctl::CR, ctl::LF};
    static constexpr char etxOnly[] = {ctl::ETX};
    // VKL frames end with ETX alone; the other families add CR LF.
    if (type == ControllerType::Vkl)
        return {etxOnly, sizeof etxOnly};
    return {withCrLf, sizeof withCrLf};
}

std::string BuildFrame(std::string_view command, ControllerType type,
                       std::string_view addressPrefix, bool checksumOn) {
    std::string frame;
    frame.reserve(command.size() + 8);
    frame += ctl::STX;
    // PRQ-alpha ignores addressPrefix and checksumOn.
    if (type == ControllerType::PrqAlpha) {
        frame += command;
        frame += frameEnd(type);
        return frame;
    }
    frame += addressPrefix;
    frame += command;
    if (checksumOn) {
        frame += ':';
        // The checksum covers everything after STX, including the ':'. Prefix "1" and command "A"
        // give 0x31 ^ 0x41 ^ 0x3A = 0x4A, so the frame is STX "1A:4A" ETX CR LF.
        frame += checksumDigits(std::string_view(frame).substr(1));
    }
    frame += frameEnd(type);
    return frame;
}

static std::size_t replyOverhead(ControllerType type, bool checksumOn) {
    if (type == ControllerType::Vkl)
        return checksumOn ? 6 : 3;
    return checksumOn ? 8 : 5;
}

ParsedReply ParseReply(std::string_view received, ControllerType type, bool checksumOn) {
    ParsedReply reply;
    // Line noise before the frame is not part of it.
    const std::size_t start = received.find(ctl::STX);
    // Without an STX the bytes are read as they are.
    if (start != std::string_view::npos)
        received.remove_prefix(start);
    if (received.size() > 1)
        reply.status = static_cast<unsigned char>(received[1]);
    const std::size_t overhead = replyOverhead(type, checksumOn);
    if (received.size() > overhead && received.size() > 2)
        reply.text = std::string(received.substr(2, received.size() - overhead));
    return reply;
}

bool RefusalCarriesChecksum(const ParsedReply& reply, bool checksumOn) {
    const std::string& text = reply.text;
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    // A checksum-mode NAK without text is STX NAK ":XX" ETX CR LF. Read with overhead 5, the ":XX"
    // is left as its text.
    return !checksumOn && reply.status == static_cast<unsigned char>(ctl::NAK) &&
           text.size() == 3 && text[0] == ':' && hex(text[1]) && hex(text[2]);
}

bool ReplyComplete(std::string_view received, ControllerType type) {
    // Empty input is never complete.
    return !received.empty() && received.back() == replyTerminator(type);
}

std::string describeBytes(std::string_view bytes) {
    static const char* const names[32] = {
        "NUL", "STX", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    std::string out;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes below 32 are written by name, byte 1 as SOH; 127 and above as two hex digits, such
        // as <7F>.
        if (u < 32) {
            out += '<';
            out += u == 1 ? "SOH" : names[u];
            out += '>';
        } else if (u >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace quendal

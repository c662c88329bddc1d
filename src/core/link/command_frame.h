#pragma once

#include "link/controller_type.h"

#include <string>
#include <string_view>

namespace quendal {

// XOR of all bytes, formatted "%02X". The checksum of a command frame covers
// address, command and the ':' separator.
std::string checksumDigits(std::string_view bytes);

// The last byte of a complete reply: LF, or ETX for VKL.
char replyTerminator(ControllerType type);

// Wraps a bare command text into the frame the controller family expects.
// PRQ-alpha frames never carry an address or a checksum.
std::string BuildFrame(std::string_view command, ControllerType type,
                       std::string_view addressPrefix, bool checksumOn);

struct ParsedReply {
    unsigned char status = 0; // byte at index 1 (ACK 0x06 / NAK 0x15), 0 if absent
    std::string text;         // reply text without frame and checksum
};

// Cuts status byte and reply text out of a complete reply; bytes before its
// STX (line noise) are skipped. The reply's own checksum characters are
// dropped, never verified.
ParsedReply ParseReply(std::string_view received, ControllerType type, bool checksumOn);

// True for a refusal (NAK) parsed without checksum whose text is the
// checksum a controller in checksum mode appends (":2F"): the controller
// wants a checksum in every command.
bool RefusalCarriesChecksum(const ParsedReply& reply, bool checksumOn);

// True when the text received so far ends with the family's terminator.
bool ReplyComplete(std::string_view received, ControllerType type);

// Readable form of a frame for logs: control bytes as <STX>, <ETX>, ...
std::string describeBytes(std::string_view bytes);

} // namespace quendal

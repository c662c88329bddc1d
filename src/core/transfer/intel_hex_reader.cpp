/*
 * Parses Intel HEX text line by line into a byte image the caller has already filled, and stops at
 * the first bad record. Each line is trimmed of blanks, turned into bytes by recordBytes, checked
 * for length and checksum, then handled by its record type. Data bytes go to the current base plus
 * the record's address, and that base carries over from one address record to the next. The Result
 * keeps the error, its line and the highest offset written.
 */
#include "transfer/intel_hex_reader.h"

#include <optional>
#include <vector>

namespace quendal {

namespace {

constexpr char kCtrlZ = 0x1A;

std::optional<int> digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// The bytes of a record line after its ':' ; nullopt with `error` set when a
// character is no hexadecimal digit or the digits do not pair up.
std::optional<std::vector<std::uint8_t>> recordBytes(std::string_view digits, HexError& error) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    // Pairs are read while two digits remain, so an odd last digit is left to the check after the
    // loop, which calls a valid lone digit BadLength and any other character BadDigit.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const auto high = digitValue(digits[i]);
        const auto low = digitValue(digits[i + 1]);
        if (!high || !low) {
            error = HexError::BadDigit;
            return std::nullopt;
        }
        // Example: "3F" gives 3 * 16 + 15 = 63.
        bytes.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
    }
    if (digits.size() % 2 != 0) {
        error = digitValue(digits.back()) ? HexError::BadLength : HexError::BadDigit;
        return std::nullopt;
    }
    return bytes;
}

} // namespace

IntelHexReader::Result IntelHexReader::read(std::string_view text, std::span<std::uint8_t> image) {
    Result result;
    // Everything from the first Ctrl-Z on is dropped, including valid records after it.
    if (const std::size_t end = text.find(kCtrlZ); end != std::string_view::npos)
        text = text.substr(0, end);
    std::uint32_t base = 0;
    int lineNumber = 0;
    std::size_t at = 0;
    // The lambda records the current lineNumber at the moment of failure and returns a copy of the
    // result.
    auto fail = [&](HexError error) {
        result.error = error;
        result.line = lineNumber;
        return result;
    };
    while (at < text.size()) {
        // One line: up to CR or LF; CR LF counts as one line end.
        std::size_t stop = text.find_first_of("\r\n", at);
        if (stop == std::string_view::npos)
            stop = text.size();
        const std::string_view line = trimmed(text.substr(at, stop - at));
        at = stop;
        // A CR, an LF or a CR LF each ends one line; an LF followed by CR ends two, and the
        // second, empty one is skipped.
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
        // Empty lines are counted too, so the line reported in an error matches the line number
        // shown in an editor.
        ++lineNumber;
        if (line.empty())
            continue;
        if (line.front() != ':')
            return fail(HexError::NotARecord);
        HexError error = HexError::None;
        const auto bytes = recordBytes(line.substr(1), error);
        if (!bytes)
            return fail(error);
        // count, address (2), type, data (count), checksum
        if (bytes->size() < 5 || bytes->size() != 5u + (*bytes)[0])
            return fail(HexError::BadLength);
        // All bytes, checksum included, must add to 0 modulo 256. Example: 01 00 00 00 41 adds to
        // 0x42, so the checksum is 0xBE and the total wraps to 0.
        std::uint8_t sum = 0;
        for (const std::uint8_t b : *bytes)
            sum = static_cast<std::uint8_t>(sum + b);
        if (sum != 0)
            return fail(HexError::BadChecksum);
        const std::size_t count = (*bytes)[0];
        // The address is big-endian: byte 1 is the high byte.
        const std::uint32_t address = static_cast<std::uint32_t>((*bytes)[1] << 8 | (*bytes)[2]);
        const int type = (*bytes)[3];
        const std::uint8_t* data = bytes->data() + 4;
        switch (type) {
        case 0x00:
            for (std::size_t i = 0; i < count; ++i) {
                // Widening to 64 bits keeps base + address + i from wrapping round to a small,
                // in-range offset; it is caught as OutsideImage instead.
                const std::uint64_t offset = std::uint64_t{base} + address + i;
                if (offset >= image.size()) {
                    result.address = static_cast<std::uint32_t>(offset);
                    return fail(HexError::OutsideImage);
                }
                image[offset] = data[i];
                // highestOffset follows the largest offset whatever order the records come in.
                if (!result.anyData || offset > result.highestOffset)
                    result.highestOffset = offset;
                result.anyData = true;
            }
            break;
        case 0x01:
            // The end record's own count and address are not looked at, and any lines after it are
            // never read.
            return result;
        case 0x02:
        case 0x04:
            if (count != 2)
                return fail(HexError::BadLength);
            base = static_cast<std::uint32_t>(data[0] << 8 | data[1]);
            // Example: type 04 with 0x0001 gives base 0x10000; type 02 with 0x1000 gives the same
            // 0x10000.
            base = type == 0x04 ? base << 16 : base << 4;
            break;
        case 0x03:
        case 0x05:
            if (count != 4)
                return fail(HexError::BadLength);
            break;
        default:
            result.recordType = type;
            return fail(HexError::UnknownType);
        }
    }
    result.error = HexError::NoEndRecord;
    result.line = 0;
    return result;
}

} // namespace quendal

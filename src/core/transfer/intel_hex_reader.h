#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quendal {

// Why an Intel HEX file was refused.
enum class HexError {
    None,
    NotARecord,   // a line that does not begin with ':'
    BadDigit,     // a character that is not a hexadecimal digit
    BadLength,    // the line's length does not match the record's byte count
    BadChecksum,  // the record's bytes do not add up to 0
    OutsideImage, // a data byte would land outside the image
    UnknownType,  // a record type other than 00 to 05
    NoEndRecord,  // the file ends without an end-of-file record
};

// Reads an Intel HEX file into a memory image. Every record is checked
// before its data are used: its checksum, its length and that each data byte
// lands inside the image; the first bad record stops the reading and names
// its line. Digits may be upper or lower case. Lines end with CR, LF or
// CR LF; empty lines are skipped; a Ctrl-Z (0x1A) ends the file; the
// end-of-file record (type 01) ends the data. Data records (00) are placed
// at their address plus the base of the last extended linear (04, base =
// value x 65536) or extended segment (02, base = value x 16) address record;
// start address records (03, 05) are checked and otherwise ignored.
class IntelHexReader {
public:
    struct Result {
        HexError error = HexError::None;
        int line = 0;                  // 1-based line of the bad record (0 for NoEndRecord)
        std::uint32_t address = 0;     // OutsideImage: the first address outside the image
        int recordType = 0;            // UnknownType: the record's type
        bool anyData = false;          // at least one data byte was placed
        std::size_t highestOffset = 0; // the highest offset written (valid with anyData)

        bool ok() const { return error == HexError::None; }
    };

    // Places the data of `text` into `image`, which the caller has filled
    // (with 0xFF for a firmware image). On an error the image may hold the
    // data of the records before the bad one.
    static Result read(std::string_view text, std::span<std::uint8_t> image);
};

} // namespace quendal

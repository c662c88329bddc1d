#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// A QRA/WRA system image (.BIN) and the framed boot records that carry it:
// "OS" + address (4 hex digits) + 16 bytes (32 hex digits) for the first
// 64 KB, "OX" records for the second; records whose 16 bytes are all 0xFF are
// left out. The image names itself in the 12 bytes at 0xFFC0, six 16-bit
// words stored low byte first.
class QraSystemImage {
public:
    static constexpr std::size_t kIdentificationAt = 0xFFC0;
    static constexpr std::size_t kIdentificationLength = 12;
    static constexpr std::size_t kRecordBytes = 16;
    static constexpr std::size_t kRecordsPerBank = 4096; // 64 KB
    static constexpr std::size_t kMaxSize = 2 * kRecordsPerBank * kRecordBytes;

    // The identification text (each byte pair swapped); empty when the image
    // ends before it.
    static std::string identification(std::string_view image);
    // Whether the identification begins with "QRA/WRA".
    static bool isSystem(std::string_view image);

    struct Record {
        std::size_t index;   // record number: offset / 16
        std::string command; // "OS…" or "OX…"
    };
    // The records to send, ascending. A last record shorter than 16 bytes is
    // filled with 0xFF.
    static std::vector<Record> records(std::string_view image);
    // Records the progress bar covers: 4096, or 8192 for an image above 64 KB.
    static std::size_t progressRecords(std::string_view image);
};

} // namespace quendal

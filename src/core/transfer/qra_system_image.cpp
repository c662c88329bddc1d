/*
 * Turns a QRA/WRA system image into hex boot records, and reads the identification text that marks
 * an image as a system image. records and progressRecords each read only the image, so neither has
 * to be called before the other.
 */
#include "transfer/qra_system_image.h"

#include <algorithm>

namespace quendal {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHex(std::string& text, unsigned value, int digits) {
    // Digits come most significant first: value 0x1A2B with 4 digits gives "1A2B".
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += kHexDigits[(value >> shift) & 0xF];
}

} // namespace

std::string QraSystemImage::identification(std::string_view image) {
    if (image.size() < kIdentificationAt + kIdentificationLength)
        return {};
    std::string text;
    for (std::size_t i = 0; i < kIdentificationLength; i += 2) {
        // Each stored byte pair b0 b1 is emitted as b1 b0.
        text += image[kIdentificationAt + i + 1];
        text += image[kIdentificationAt + i];
    }
    return text;
}

bool QraSystemImage::isSystem(std::string_view image) {
    return identification(image).starts_with("QRA/WRA");
}

std::vector<QraSystemImage::Record> QraSystemImage::records(std::string_view image) {
    std::vector<Record> list;
    // The count rounds up over at most kMaxSize bytes. A 40-byte image gives 3 records, the last
    // holding 8 image bytes and 8 bytes of 0xFF; bytes past 128 KB are not sent.
    const std::size_t count = (std::min(image.size(), kMaxSize) + kRecordBytes - 1) / kRecordBytes;
    for (std::size_t index = 0; index < count; ++index) {
        std::string data(kRecordBytes, '\xFF');
        const std::size_t at = index * kRecordBytes;
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at),
                    std::min(kRecordBytes, image.size() - at), data.begin());
        if (std::all_of(data.begin(), data.end(), [](char c) { return c == '\xFF'; }))
            continue;
        std::string command = index < kRecordsPerBank ? "OS" : "OX";
        // Only the low 16 bits go into the address, so offset 0x10010 is sent as an OX record with
        // address 0010.
        appendHex(command, static_cast<unsigned>(at & 0xFFFF), 4);
        for (const char c : data)
            appendHex(command, static_cast<unsigned char>(c), 2);
        list.push_back({index, std::move(command)});
    }
    return list;
}

std::size_t QraSystemImage::progressRecords(std::string_view image) {
    return image.size() > kRecordsPerBank * kRecordBytes ? 2 * kRecordsPerBank : kRecordsPerBank;
}

} // namespace quendal

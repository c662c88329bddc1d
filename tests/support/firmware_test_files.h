#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quendal::test {

// One Intel HEX record line (without line end): ':' count address type data checksum.
inline std::string hexRecord(int type, std::uint32_t address, const std::vector<std::uint8_t>& data,
                             bool lowerCase = false) {
    std::vector<std::uint8_t> bytes = {
        static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
        static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    std::uint8_t sum = 0;
    for (const std::uint8_t b : bytes)
        sum = static_cast<std::uint8_t>(sum + b);
    bytes.push_back(static_cast<std::uint8_t>(-sum));
    std::string line = ":";
    char digits[3];
    for (const std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, lowerCase ? "%02x" : "%02X", b);
        line += digits;
    }
    return line;
}

// The Intel HEX text of a VKL firmware file: the bytes of `memory` (offset
// -> byte) as data records of up to 16 bytes, type 04 records where the
// upper address changes, the mark record (4 bytes 0xAA at `markAt`) and the
// end-of-file record, lines ended by CR LF.
inline std::string vklHexFile(const std::map<std::uint32_t, std::uint8_t>& memory,
                              std::uint32_t markAt = 0x7FFF0, bool lowerCase = false) {
    std::string text;
    std::uint32_t upper = 0;
    auto setUpper = [&](std::uint32_t offset) {
        if ((offset >> 16) == upper)
            return;
        upper = offset >> 16;
        text += hexRecord(4, 0,
                          {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper)},
                          lowerCase) +
                "\r\n";
    };
    for (auto it = memory.begin(); it != memory.end();) {
        const std::uint32_t start = it->first;
        std::vector<std::uint8_t> data;
        while (it != memory.end() && it->first == start + data.size() && data.size() < 16 &&
               ((start + data.size()) >> 16) == (start >> 16)) {
            data.push_back(it->second);
            ++it;
        }
        setUpper(start);
        text += hexRecord(0, start & 0xFFFF, data, lowerCase) + "\r\n";
    }
    setUpper(markAt);
    text += hexRecord(0, markAt & 0xFFFF, {0xAA, 0xAA, 0xAA, 0xAA}, lowerCase) + "\r\n";
    text += ":00000001FF\r\n";
    return text;
}

// `count` bytes of a simple pattern from `offset` on, for a test image.
inline std::map<std::uint32_t, std::uint8_t> patternBytes(std::uint32_t offset, std::uint32_t count,
                                                          std::uint8_t start = 1) {
    std::map<std::uint32_t, std::uint8_t> memory;
    for (std::uint32_t i = 0; i < count; ++i)
        memory[offset + i] = static_cast<std::uint8_t>((i * 7 + start) % 251);
    return memory;
}

// A QRA/WRA system image of `size` bytes: a byte pattern with erased
// stretches, and `ident` (12 characters) at 0xFFC0 as six words stored low
// byte first.
inline std::string qraSystemBin(std::size_t size, const std::string& ident = "QRA/WRA V5.1") {
    std::string image(size, '\xFF');
    for (std::size_t i = 0; i < size; ++i)
        if ((i / 0x400) % 3 != 2) // every third KB stays erased
            image[i] = static_cast<char>((i * 13 + 5) % 251);
    for (std::size_t i = 0; i + 1 < ident.size() && 0xFFC0 + i + 1 < size; i += 2) {
        image[0xFFC0 + i] = ident[i + 1];
        image[0xFFC0 + i + 1] = ident[i];
    }
    return image;
}

} // namespace quendal::test

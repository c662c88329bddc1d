/*
 * Builds the 512 KB VKL memory image from HEX text, stamps a region's CRC into it, and picks and
 * formats the 256-byte blocks to send. readHex has to run first. It refills the image with 0xFF
 * and records whether data was placed and the highest offset written, which hasDataFor and
 * blocksToSend rely on.
 */
#include "transfer/firmware_image.h"

#include "transfer/firmware_crc.h"

#include <algorithm>

namespace quendal {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

const FirmwareRegion& FirmwareRegion::indexer() {
    static const FirmwareRegion region{0x68000, 0x68000, 0x7CFF7, 0x7CFFC};
    return region;
}

const FirmwareRegion& FirmwareRegion::system() {
    static const FirmwareRegion region{0x10000, 0x10000, 0x3FFFB, 0x3FFFC};
    return region;
}

FirmwareImage::FirmwareImage() : m_bytes(kSize, 0xFF) {}

IntelHexReader::Result FirmwareImage::readHex(std::string_view text) {
    std::fill(m_bytes.begin(), m_bytes.end(), std::uint8_t{0xFF});
    const IntelHexReader::Result result = IntelHexReader::read(text, m_bytes);
    // A failed read clears the data flag even if records were placed, so hasDataFor then returns
    // false and m_highest is 0.
    m_anyData = result.ok() && result.anyData;
    m_highest = m_anyData ? result.highestOffset : 0;
    return result;
}

std::uint32_t FirmwareImage::stampCrc(const FirmwareRegion& region) {
    return FirmwareCrc::stamp(m_bytes, region.crcFirst, region.crcLast, region.crcAt);
}

bool FirmwareImage::hasDataFor(const FirmwareRegion& region) const {
    return m_anyData && m_highest >= region.loadStart;
}

bool FirmwareImage::allErased(std::size_t start) const {
    const auto first = m_bytes.begin() + static_cast<std::ptrdiff_t>(start);
    return std::all_of(first, first + static_cast<std::ptrdiff_t>(kBlockSize),
                       [](std::uint8_t b) { return b == 0xFF; });
}

std::vector<std::size_t> FirmwareImage::blocksToSend(const FirmwareRegion& region) const {
    std::vector<std::size_t> blocks;
    const std::size_t crcBlock = region.crcAt / kBlockSize * kBlockSize;
    // For the indexer region with highest offset 0x69010, the data ends in block 0x69000 and the
    // CRC at 0x7CFFC lies in block 0x7CF00. So end = max(0x69100, 0x7D000) = 0x7D000, and the CRC
    // block is always reached.
    const std::size_t end = std::max(
        m_anyData ? m_highest / kBlockSize * kBlockSize + kBlockSize : 0, crcBlock + kBlockSize);
    for (std::size_t start = region.loadStart; start < end && start < kSize; start += kBlockSize)
        if (start == crcBlock || !allErased(start))
            blocks.push_back(start);
    return blocks;
}

std::string FirmwareImage::blockText(std::size_t start) const {
    std::string text;
    text.reserve(5 + 2 * kBlockSize);
    // Shifts 16 down to 0 give five digits, so offset 0x68000 prints as "68000".
    for (int shift = 16; shift >= 0; shift -= 4)
        text += kHexDigits[(start >> shift) & 0xF];
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        const std::uint8_t b = m_bytes[start + i];
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 0xF];
    }
    return text;
}

} // namespace quendal

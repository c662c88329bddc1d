#pragma once

#include "transfer/intel_hex_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// What of a VKL controller a firmware image is loaded into, with the image
// range its loader checks: indexer firmware lives from 0x68000, the system
// from 0x10000; each has a CRC-32 over its range, stored little-endian right
// behind it.
struct FirmwareRegion {
    std::size_t loadStart; // blocks below are never sent
    std::size_t crcFirst;  // first byte the CRC covers
    std::size_t crcLast;   // last byte the CRC covers (inclusive)
    std::size_t crcAt;     // where the CRC is stored (4 bytes)

    static const FirmwareRegion& indexer();
    static const FirmwareRegion& system();
};

// The 512 KB memory image of a VKL firmware file: filled with 0xFF, the HEX
// records placed in it, the CRC stamped, and cut into 256-byte blocks.
class FirmwareImage {
public:
    static constexpr std::size_t kSize = 0x80000;
    static constexpr std::size_t kBlockSize = 256;

    FirmwareImage();

    // Reads the whole HEX file text into the (0xFF-filled) image.
    IntelHexReader::Result readHex(std::string_view text);

    // Computes the CRC of `region` and stores it; returns it.
    std::uint32_t stampCrc(const FirmwareRegion& region);

    // Whether the file placed any data where `region` is loaded.
    bool hasDataFor(const FirmwareRegion& region) const;

    // The start offsets of the blocks to send for `region`, ascending: every
    // block from region.loadStart up to the block of the highest byte the file
    // wrote that is not all 0xFF, and the block holding the CRC always.
    std::vector<std::size_t> blocksToSend(const FirmwareRegion& region) const;

    // Five uppercase hex digits of the offset and the block's 256 bytes as
    // 512 uppercase hex digits: what goes between the record's head and tail.
    std::string blockText(std::size_t start) const;

    bool allErased(std::size_t start) const;
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t>& bytes() { return m_bytes; }
    bool anyData() const { return m_anyData; }
    std::size_t highestOffset() const { return m_highest; }

private:
    std::vector<std::uint8_t> m_bytes;
    bool m_anyData = false;
    std::size_t m_highest = 0;
};

} // namespace quendal

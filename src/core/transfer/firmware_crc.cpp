#include "transfer/firmware_crc.h"

#include <array>

namespace quendal {

namespace {

// Shifting one byte into the register moves its top byte out; the table
// holds what those eight bits, fed back through the polynomial, contribute.
std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t top = 0; top < 256; ++top) {
        std::uint32_t crc = top << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ FirmwareCrc::kPolynomial : crc << 1;
        table[top] = crc;
    }
    return table;
}

} // namespace

std::uint32_t FirmwareCrc::compute(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = makeTable();
    std::uint32_t crc = 0;
    // Bit by bit: top := crc bit 31; crc := crc << 1 | b; if top: crc ^= poly.
    // Eight bits at once: the register's top byte leaves, the data byte enters
    // at the bottom, and the leaving byte's feedback is XORed in.
    for (const std::uint8_t byte : bytes)
        crc = ((crc << 8) | byte) ^ table[crc >> 24];
    return crc;
}

std::uint32_t FirmwareCrc::stamp(std::span<std::uint8_t> image, std::size_t first, std::size_t last,
                                 std::size_t at) {
    const std::uint32_t crc = compute(image.subspan(first, last - first + 1));
    for (int i = 0; i < 4; ++i)
        image[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    return crc;
}

} // namespace quendal

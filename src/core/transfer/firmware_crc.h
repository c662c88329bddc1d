#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quendal {

// The CRC-32 that a VKL controller's loaders check: polynomial 0x04C11DB7,
// most significant bit of each byte first, start value 0, no reflection and
// no final XOR, with the data bits shifted into the register (not XORed in),
// so the result is the remainder of the data polynomial itself.
class FirmwareCrc {
public:
    static constexpr std::uint32_t kPolynomial = 0x04C11DB7u;

    // The CRC of `bytes`.
    static std::uint32_t compute(std::span<const std::uint8_t> bytes);
    // The CRC over image[first .. last] (both inclusive) stored little-endian
    // at image[at .. at + 3]; returns it.
    static std::uint32_t stamp(std::span<std::uint8_t> image, std::size_t first, std::size_t last,
                               std::size_t at);
};

} // namespace quendal

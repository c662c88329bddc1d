#include "transfer/firmware_crc.h"
#include "transfer/firmware_image.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace quendal {
namespace {

// The procedure exactly as the controller's loader describes it, bit by bit.
std::uint32_t bitwise(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0;
    for (const std::uint8_t byte : bytes)
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = (crc & 0x80000000u) != 0;
            crc = (crc << 1) | ((byte >> bit) & 1u);
            if (top)
                crc ^= 0x04C11DB7u;
        }
    return crc;
}

// An independent route: a data polynomial M = M'·x^32 + T has the remainder
// (M'·x^32 mod P) XOR T, and M'·x^32 mod P is the usual XOR-in CRC-32 (not
// reflected, start 0, no final XOR) of M'. T is the last four bytes.
std::uint32_t viaXorInCrc(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4)
        return bitwise(bytes); // the data polynomial is its own remainder
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i + 4 < bytes.size(); ++i) {
        crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    const std::size_t n = bytes.size();
    const std::uint32_t tail = static_cast<std::uint32_t>(bytes[n - 4]) << 24 |
                               static_cast<std::uint32_t>(bytes[n - 3]) << 16 |
                               static_cast<std::uint32_t>(bytes[n - 2]) << 8 | bytes[n - 1];
    return crc ^ tail;
}

TEST(FirmwareCrc, KnownValues) {
    EXPECT_EQ(FirmwareCrc::compute({}), 0u);
    const std::array<std::uint8_t, 1> one = {0x01};
    EXPECT_EQ(FirmwareCrc::compute(one), 1u); // a polynomial below degree 32 is its own remainder
    const std::array<std::uint8_t, 5> x32 = {0x01, 0, 0, 0, 0};
    EXPECT_EQ(FirmwareCrc::compute(x32), 0x04C11DB7u); // x^32 mod P
    // The standard check string through the XOR-in CRC-32 (start 0, no
    // final XOR) gives 0x89A1897F; shifted in, its last four bytes are added.
    const std::string check = "123456789";
    const std::vector<std::uint8_t> bytes(check.begin(), check.end());
    EXPECT_EQ(FirmwareCrc::compute(bytes), viaXorInCrc(bytes));
}

TEST(FirmwareCrc, AgreesWithTwoIndependentComputations) {
    std::mt19937 random(20240611);
    for (const std::size_t size : {2u, 4u, 5u, 17u, 256u, 4093u, 65536u}) {
        std::vector<std::uint8_t> bytes(size);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(FirmwareCrc::compute(bytes), bitwise(bytes)) << size;
        EXPECT_EQ(FirmwareCrc::compute(bytes), viaXorInCrc(bytes)) << size;
    }
}

TEST(FirmwareCrc, ErasedRangesAreStampedTheSameEveryTime) {
    FirmwareImage a;
    FirmwareImage b;
    const auto& region = FirmwareRegion::indexer();
    const std::uint32_t crc = a.stampCrc(region);
    EXPECT_EQ(b.stampCrc(region), crc);
    const std::vector<std::uint8_t> range(a.bytes().begin() + 0x68000, a.bytes().begin() + 0x7CFF8);
    EXPECT_EQ(crc, bitwise(range));
    // Little-endian at 0x7CFFC.
    EXPECT_EQ(a.bytes()[0x7CFFC], static_cast<std::uint8_t>(crc));
    EXPECT_EQ(a.bytes()[0x7CFFF], static_cast<std::uint8_t>(crc >> 24));
    // The four bytes between the range and the CRC stay as they were.
    EXPECT_EQ(a.bytes()[0x7CFF8], 0xFF);
}

TEST(FirmwareCrc, SystemRangeCoversItsImage) {
    FirmwareImage image;
    image.bytes()[0x10000] = 0x12;
    image.bytes()[0x3FFFB] = 0x34;
    const std::uint32_t crc = image.stampCrc(FirmwareRegion::system());
    const std::vector<std::uint8_t> range(image.bytes().begin() + 0x10000,
                                          image.bytes().begin() + 0x3FFFC);
    EXPECT_EQ(crc, bitwise(range));
    const std::uint32_t stored = image.bytes()[0x3FFFC] | image.bytes()[0x3FFFD] << 8 |
                                 image.bytes()[0x3FFFE] << 16 |
                                 static_cast<std::uint32_t>(image.bytes()[0x3FFFF]) << 24;
    EXPECT_EQ(stored, crc);
}

} // namespace
} // namespace quendal

/*
 * Tests FirmwareImage built from hex text made by test helpers. It checks which 256-byte blocks
 * blocksToSend picks for the indexer and system regions, whether hasDataFor finds data in a
 * region, and how blockText formats a block. It also tests QraSystemImage, which reads a
 * word-swapped identification and splits an image into "OS"/"OX" record commands.
 */
#include "transfer/firmware_image.h"
#include "transfer/qra_system_image.h"

#include "firmware_test_files.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

// The hex text carries the memory bytes plus a mark at markAt. A parse failure is reported but the
// image is still returned.
FirmwareImage imageOf(const std::map<std::uint32_t, std::uint8_t>& memory, std::uint32_t markAt) {
    FirmwareImage image;
    EXPECT_TRUE(image.readHex(test::vklHexFile(memory, markAt)).ok());
    return image;
}

// A block is sent when it was written and holds any byte other than 0xFF. The mark's block 0x68300
// is sent. The block 0x7CF00, which holds the stamped CRC at 0x7CFFC, is sent even though no data
// was written there.
TEST(FirmwareImage, ErasedBlocksAreSkippedAndTheCrcBlockAlwaysSent) {
    std::map<std::uint32_t, std::uint8_t> memory;
    memory[0x68000] = 0x01; // block 0x68000
    memory[0x68105] = 0x00; // block 0x68100: one byte differs from 0xFF
    memory[0x68200] = 0xFF; // block 0x68200 written, but erased: skipped
    memory[0x60000] = 0x42; // below the indexer: never sent
    FirmwareImage image = imageOf(memory, 0x68300);
    image.stampCrc(FirmwareRegion::indexer());
    const auto blocks = image.blocksToSend(FirmwareRegion::indexer());
    EXPECT_EQ(blocks, (std::vector<std::size_t>{0x68000, 0x68100, 0x68300, 0x7CF00}));
}

// The 0x300 pattern bytes fill three blocks, and the single byte at 0x7FFFF adds block 0x7FF00.
TEST(FirmwareImage, BlocksUpToTheHighestWrittenByte) {
    std::map<std::uint32_t, std::uint8_t> memory = test::patternBytes(0x68000, 0x300);
    memory[0x7FFFF] = 0x00;
    FirmwareImage image = imageOf(memory, 0x7E000);
    image.stampCrc(FirmwareRegion::indexer());
    const auto blocks = image.blocksToSend(FirmwareRegion::indexer());
    EXPECT_EQ(blocks,
              (std::vector<std::size_t>{0x68000, 0x68100, 0x68200, 0x7CF00, 0x7E000, 0x7FF00}));
}

// 0x18000 / 256 gives 384 blocks. The pattern leaves only the last 16 bytes, where the mark sits.
TEST(FirmwareImage, AFullIndexerImageSendsEveryBlockFromItsStart) {
    FirmwareImage image = imageOf(test::patternBytes(0x68000, 0x18000 - 16), 0x7FFF0);
    image.stampCrc(FirmwareRegion::indexer());
    const auto blocks = image.blocksToSend(FirmwareRegion::indexer());
    EXPECT_EQ(blocks.size(), 0x18000u / 256);
    EXPECT_EQ(blocks.front(), 0x68000u);
    EXPECT_EQ(blocks.back(), 0x7FF00u);
}

// Data at 0x1000 lies below both regions, so neither has anything to load.
TEST(FirmwareImage, DataOnlyBelowTheRegionIsNothingToLoad) {
    FirmwareImage image = imageOf(test::patternBytes(0x1000, 64), 0x2000);
    EXPECT_FALSE(image.hasDataFor(FirmwareRegion::indexer()));
    EXPECT_FALSE(image.hasDataFor(FirmwareRegion::system()));
    FirmwareImage system = imageOf(test::patternBytes(0x10000, 64), 0x3F000);
    EXPECT_TRUE(system.hasDataFor(FirmwareRegion::system()));
}

// The pattern starts at 0xFF00, but block 0xFF00 lies below the system region and is dropped.
// 0x3FF00 is the block holding the system CRC.
TEST(FirmwareImage, SystemBlocksStartAt0x10000) {
    std::map<std::uint32_t, std::uint8_t> memory = test::patternBytes(0xFF00, 0x200);
    FirmwareImage image = imageOf(memory, 0x3F000);
    image.stampCrc(FirmwareRegion::system());
    const auto blocks = image.blocksToSend(FirmwareRegion::system());
    EXPECT_EQ(blocks, (std::vector<std::size_t>{0x10000, 0x3F000, 0x3FF00}));
}

// Five hex address digits are followed by 256 bytes as 512 uppercase digits. Unwritten bytes show
// as "FF".
TEST(FirmwareImage, BlockTextIsAddressAndUppercaseDigits) {
    std::map<std::uint32_t, std::uint8_t> memory;
    memory[0x7CF00] = 0xAB;
    memory[0x7CF01] = 0x0c;
    FirmwareImage image = imageOf(memory, 0x7F000);
    const std::string text = image.blockText(0x7CF00);
    ASSERT_EQ(text.size(), 5u + 512u);
    EXPECT_EQ(text.substr(0, 9), "7CF00AB0C");
    EXPECT_EQ(text.substr(9, 4), "FFFF");
}

// The identification is stored at 0xFFC0 with each byte pair swapped. An image too short to hold
// it gives an empty string.
TEST(QraSystemImage, IdentificationIsReadFromSwappedWords) {
    std::string image(0x10000, '\xFF');
    const std::string ident = "QRA/WRA V4.2";
    for (std::size_t i = 0; i < ident.size(); i += 2) {
        image[0xFFC0 + i] = ident[i + 1];
        image[0xFFC0 + i + 1] = ident[i];
    }
    EXPECT_EQ(QraSystemImage::identification(image), ident);
    EXPECT_TRUE(QraSystemImage::isSystem(image));
    EXPECT_FALSE(QraSystemImage::isSystem(std::string(0x10000, '\xFF')));
    EXPECT_EQ(QraSystemImage::identification(std::string(0xFFC5, 'x')), "");
}

// Records cover 16 bytes each, and records of all 0xFF bytes are skipped. The address field is the
// offset's low 16 bits, and offsets above 64K use "OX": 0x10010 becomes "OX0010", with index
// 0x1001. The short last record is padded with 0xFF. progressRecords gives 4096 for a 64K image
// and 8192 for this longer one.
TEST(QraSystemImage, RecordsSkipErasedOnesAndUseOXAbove64K) {
    std::string image(0x10000 + 20, '\xFF');
    image[0x0001] = '\x12';
    image[0x0FFF0] = '\x34';
    image[0x10011] = '\x56'; // a last record of 4 bytes, filled with 0xFF
    const auto records = QraSystemImage::records(image);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].command, "OS0000FF12" + std::string(28, 'F'));
    EXPECT_EQ(records[1].command.substr(0, 8), "OSFFF034");
    EXPECT_EQ(records[2].command, "OX0010FF56" + std::string(28, 'F'));
    EXPECT_EQ(records[2].index, 0x1001u);
    EXPECT_EQ(QraSystemImage::progressRecords(image), 8192u);
    EXPECT_EQ(QraSystemImage::progressRecords(std::string(0x10000, 'x')), 4096u);
}

} // namespace
} // namespace quendal

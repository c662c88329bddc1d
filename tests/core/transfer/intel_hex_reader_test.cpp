/*
 * Runs IntelHexReader::read over a table of small Intel HEX texts, and a few single cases, each
 * read into a 0xFF-filled image vector. A failing case names the expected error and the 1-based
 * line of the bad record. A passing case lists bytes that must land at given image offsets and the
 * highest offset written. Extended linear addresses shift by 16 bits and segment addresses by 4,
 * and the image vector's size bounds where a file may write.
 */
#include "transfer/intel_hex_reader.h"

#include "firmware_test_files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <vector>

namespace quendal {
namespace {

struct HexCase {
    const char* name;
    std::string text;
    HexError error;
    // 0 where the error belongs to no single record, as with NoEndRecord.
    int line;                                     // of the bad record
    std::map<std::uint32_t, std::uint8_t> placed; // bytes expected in the image (when ok)
    // Compared only when placed is non-empty.
    std::size_t highest = 0;                      // expected highest offset (when ok and placed)
};

std::vector<HexCase> cases() {
    // The end-of-file record, appended to most cases. Its checksum FF is the two's complement of
    // the byte sum 1.
    const std::string eof = ":00000001FF";
    return {
        {"data record",
         ":0400100001020304E2\r\n" + eof + "\r\n",
         HexError::None,
         0,
         {{0x10, 1}, {0x11, 2}, {0x12, 3}, {0x13, 4}},
         0x13},
        {"extended linear address",
         ":020000040007F3\r\n:0400100001020304E2\r\n" + eof + "\r\n",
         HexError::None,
         0,
         {{0x70010, 1}, {0x70013, 4}},
         0x70013},
        {"extended segment address",
         ":020000021000EC\r\n:0400100001020304E2\r\n" + eof + "\r\n",
         HexError::None,
         0,
         {{0x10010, 1}, {0x10013, 4}},
         0x10013},
        {"lower-case digits",
         ":020000040007f3\r\n:04001000aabbccddde\r\n" + eof + "\r\n",
         HexError::None,
         0,
         {{0x70010, 0xAA}, {0x70013, 0xDD}},
         0x70013},
        {"start address records are ignored",
         ":0400000300003800C1\r\n:04000005000000CD2A\r\n:0400100001020304E2\r\n" + eof,
         HexError::None,
         0,
         {{0x10, 1}},
         0x13},
        {"empty lines and blanks are skipped",
         "\r\n\r\n  :0400100001020304E2  \r\n\r\n\t\r\n" + eof + "\r\n",
         HexError::None,
         0,
         {{0x10, 1}},
         0x13},
        {"LF and CR alone end lines",
         ":0400100001020304E2\n" + eof + "\r",
         HexError::None,
         0,
         {{0x13, 4}},
         0x13},
        {"the end record ends the data",
         ":0400100001020304E2\r\n" + eof + "\r\n:0400200005060708BE\r\nnot a record\r\n",
         HexError::None,
         0,
         {{0x10, 1}, {0x20, 0xFF}},
         0x13},
        {"Ctrl-Z ends the file",
         ":0400100001020304E2\r\n" + eof + "\r\n\x1Agarbage",
         HexError::None,
         0,
         {{0x10, 1}},
         0x13},
        {"a record that ends at the image's last byte",
         ":020000040007F3\r\n" + test::hexRecord(0, 0xFFFE, {1, 2}) + "\r\n" + eof,
         HexError::None,
         0,
         {{0x7FFFE, 1}, {0x7FFFF, 2}},
         0x7FFFF},
        {"bad checksum names its line",
         "\r\n:0400100001020304E3\r\n" + eof,
         HexError::BadChecksum,
         2,
         {}},
        {"a record that writes past the image",
         ":020000040007F3\r\n" + test::hexRecord(0, 0xFFFE, {1, 2, 3}) + "\r\n" + eof,
         HexError::OutsideImage,
         2,
         {}},
        {"an upper address beyond the image",
         ":020000040008F2\r\n:0400100001020304E2\r\n" + eof,
         HexError::OutsideImage,
         2,
         {}},
        {"not a record", ":0400100001020304E2\r\nhello\r\n" + eof, HexError::NotARecord, 2, {}},
        {"a character that is no digit",
         ":04001000010203G4E2\r\n" + eof,
         HexError::BadDigit,
         1,
         {}},
        {"count does not match the data",
         ":0500100001020304E1\r\n" + eof,
         HexError::BadLength,
         1,
         {}},
        {"an odd number of digits", ":0400100001020304E\r\n" + eof, HexError::BadLength, 1, {}},
        {"too short for a record", ":0000\r\n" + eof, HexError::BadLength, 1, {}},
        {"unknown record type",
         test::hexRecord(6, 0, {}) + "\r\n" + eof,
         HexError::UnknownType,
         1,
         {}},
        {"an address record with the wrong count",
         test::hexRecord(4, 0, {0, 7, 0}) + "\r\n" + eof,
         HexError::BadLength,
         1,
         {}},
        {"no end record", ":0400100001020304E2\r\n", HexError::NoEndRecord, 0, {}},
        {"Ctrl-Z before the end record",
         ":0400100001020304E2\r\n\x1A" + eof,
         HexError::NoEndRecord,
         0,
         {}},
        {"empty file", "", HexError::NoEndRecord, 0, {}},
    };
}

class IntelHexReaderTable : public ::testing::TestWithParam<HexCase> {};

TEST_P(IntelHexReaderTable, ReadsOrRefuses) {
    const HexCase& c = GetParam();
    // Filled with 0xFF so that untouched bytes are distinguishable from written ones. Its 0x80000
    // size makes 0x80000 the first address outside.
    std::vector<std::uint8_t> image(0x80000, 0xFF);
    const auto result = IntelHexReader::read(c.text, image);
    EXPECT_EQ(result.error, c.error) << c.name;
    // On error only the line is compared; the image contents are not checked.
    if (c.error != HexError::None) {
        EXPECT_EQ(result.line, c.line) << c.name;
        return;
    }
    for (const auto& [offset, value] : c.placed)
        EXPECT_EQ(image[offset], value) << c.name << " at " << offset;
    // anyData and highestOffset are checked only for cases that list placed bytes.
    if (!c.placed.empty()) {
        EXPECT_TRUE(result.anyData) << c.name;
        EXPECT_EQ(result.highestOffset, c.highest) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, IntelHexReaderTable, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<HexCase>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(IntelHexReader, OutsideImageNamesTheAddress) {
    std::vector<std::uint8_t> image(0x80000, 0xFF);
    // Two bytes fit at 0x7FFFE and 0x7FFFF. The third would go to 0x80000, the first address
    // outside, and that is the address reported.
    const auto result = IntelHexReader::read(
        ":020000040007F3\r\n" + test::hexRecord(0, 0xFFFE, {1, 2, 3}) + "\r\n:00000001FF", image);
    EXPECT_EQ(result.error, HexError::OutsideImage);
    EXPECT_EQ(result.address, 0x80000u);
}

TEST(IntelHexReader, UnknownTypeIsNamed) {
    std::vector<std::uint8_t> image(16, 0xFF);
    // The unknown type 7 is reported back in recordType. A 16-byte image is enough, since nothing
    // is placed.
    const auto result = IntelHexReader::read(test::hexRecord(7, 0, {}) + "\r\n", image);
    EXPECT_EQ(result.error, HexError::UnknownType);
    EXPECT_EQ(result.recordType, 7);
}

TEST(IntelHexReader, ASmallerImageRefusesWhatDoesNotFit) {
    std::vector<std::uint8_t> image(0x12, 0xFF);
    // An 0x12-byte image holds offsets 0x10 and 0x11 only. The third data byte at 0x12 is the
    // first outside, so the limit follows the image's size.
    const auto result = IntelHexReader::read(":0400100001020304E2\r\n:00000001FF\r\n", image);
    EXPECT_EQ(result.error, HexError::OutsideImage);
    EXPECT_EQ(result.address, 0x12u);
}

TEST(IntelHexReader, AWholeFirmwareFileRoundTrips) {
    const auto memory = test::patternBytes(0x68000, 0x1234);
    std::vector<std::uint8_t> image(0x80000, 0xFF);
    const auto result = IntelHexReader::read(test::vklHexFile(memory, 0x7FFF0, true), image);
    ASSERT_TRUE(result.ok());
    for (const auto& [offset, value] : memory)
        ASSERT_EQ(image[offset], value);
    EXPECT_EQ(image[0x7FFF0], 0xAA);
    // The 4-byte mark written at 0x7FFF0 makes the highest offset 0x7FFF3, beyond the end of the
    // pattern.
    EXPECT_EQ(result.highestOffset, 0x7FFF3u);
}

} // namespace
} // namespace quendal

/*
 * Pins the byte layout that McfArchive::write produces for lists of CDrawObj. It also checks that
 * McfArchive::read restores those lists, or refuses damaged input and leaves the output list
 * untouched. The helpers build expected bytes: little-endian integers, raw copies of values, and
 * hex text so that mismatches print readably. An archive starts with an object count; the first
 * stored object carries a full class header, and later ones carry a short tag back to it.
 * CMotionDoc save and load are exercised on files in a per-test temporary directory.
 */
#include "motion/mcf_archive.h"
#include "motion/motion_doc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quendal {
namespace {

// Upper-case hex, two digits per byte, high nibble first: byte 0x2A becomes "2A".
std::string hexOf(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Low byte first, so 0x8001 becomes the bytes 01 80.
std::string le16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string le32(std::uint32_t v) {
    return le16(static_cast<std::uint16_t>(v & 0xFFFF)) + le16(static_cast<std::uint16_t>(v >> 16));
}

// Copies the value's in-memory bytes, so doubles and floats appear in host byte order.
template <typename T> std::string raw(T v) {
    std::string s(sizeof v, '\0');
    std::memcpy(s.data(), &v, sizeof v);
    return s;
}

// The marker 0xFFFF, schema 0, a name length of 8, then the class name. This header follows the
// count for the first stored object.
const std::string kHeader = le16(0xFFFF) + le16(0) + le16(8) + "CDrawObj";

// An empty list writes only a 16-bit zero count.
TEST(McfArchive, EmptyDrawingIsTwoZeroBytes) {
    EXPECT_EQ(hexOf(McfArchive::write({})), "0000");
}

// 56 bytes = 2 for the count + 14 for the header + two int32 (kind, then pen) + four doubles for
// start and end (8 + 32).
TEST(McfArchive, OneLineIsFiftySixBytesLaidOutFieldByField) {
    const std::string bytes = McfArchive::write({CDrawObj::line({1.5, -2}, {3, 4}, 1)});
    ASSERT_EQ(bytes.size(), 56u);
    const std::string expected = le16(1) + kHeader + raw<std::int32_t>(1) + raw<std::int32_t>(1) +
                                 raw(1.5) + raw(-2.0) + raw(3.0) + raw(4.0);
    EXPECT_EQ(hexOf(bytes), hexOf(expected));
}

// The arc is preceded only by the tag 0x8001, which points back to the class already seen. Its 72
// data bytes are kind and pen (8), start, end and centre as doubles (48), radius (8), and two
// float angles (8).
TEST(McfArchive, FurtherObjectsUseTagOfTheClassAlreadySeen) {
    const CDrawObj arc = CDrawObj::arc(CDrawObj::ArcCcw, {10, 20}, 5, 45, 90);
    const std::string bytes = McfArchive::write({CDrawObj::line({0, 0}, {1, 1}), arc});
    ASSERT_EQ(bytes.size(), 56u + 2 + 72);
    EXPECT_EQ(hexOf(bytes.substr(0, 2)), "0200");
    EXPECT_EQ(hexOf(bytes.substr(56, 2)), "0180");
    const std::string arcData = raw<std::int32_t>(3) + raw<std::int32_t>(0) + raw(arc.start.x) +
                                raw(arc.start.y) + raw(arc.end.x) + raw(arc.end.y) + raw(10.0) +
                                raw(20.0) + raw(5.0) + raw(45.0f) + raw(90.0f);
    EXPECT_EQ(hexOf(bytes.substr(58)), hexOf(arcData));
}

// Kind 7 is dropped on write, and the count covers only the line that is stored, giving the
// one-line size of 56 bytes.
TEST(McfArchive, ObjectsOfUnknownKindAreNotStored) {
    CDrawObj odd = CDrawObj::line({0, 0}, {1, 1});
    odd.kind = 7;
    EXPECT_EQ(McfArchive::write({odd, CDrawObj::line({0, 0}, {1, 1})}).size(), 56u);
}

// Counts up to 65534 fit in the 16-bit field. From 65535 up, 0xFFFF is written followed by the
// count in 32 bits. Each size must also read back.
TEST(McfArchive, LargeCountUsesEscapeAndThirtyTwoBits) {
    for (const std::uint32_t count : {65534u, 65535u, 70000u}) {
        const std::vector<CDrawObj> many(count, CDrawObj::line({0, 0}, {1, 2}));
        const std::string bytes = McfArchive::write(many);
        const std::string head =
            count < 65535 ? le16(static_cast<std::uint16_t>(count)) : le16(0xFFFF) + le32(count);
        EXPECT_EQ(hexOf(bytes.substr(0, head.size())), hexOf(head)) << count;
        std::vector<CDrawObj> back;
        std::string error;
        ASSERT_TRUE(McfArchive::read(bytes, back, error)) << error;
        EXPECT_EQ(back.size(), count);
    }
}

// Covers pens 0 to 2, both arc directions, a zero-length line, a full 360° arc and a negative
// sector.
TEST(McfArchive, RoundTripKeepsEveryField) {
    const std::vector<CDrawObj> drawing{
        CDrawObj::line({0.1, 0.2}, {1e9, -3.25}, 0),
        CDrawObj::arc(CDrawObj::ArcCw, {-5, 7}, 2.5, 123.5, -33.25, 2),
        CDrawObj::line({1, 1}, {1, 1}, 1),
        CDrawObj::arc(CDrawObj::ArcCcw, {0, 0}, 1, 0, 360, 0),
    };
    std::vector<CDrawObj> back;
    std::string error;
    ASSERT_TRUE(McfArchive::read(McfArchive::write(drawing), back, error)) << error;
    EXPECT_EQ(back, drawing);
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    const char* why;
};

class McfDamaged : public testing::TestWithParam<DamagedCase> {};

// A failed read must keep the caller's single prior object, and the error must contain the case's
// phrase.
TEST_P(McfDamaged, IsRefusedAndLeavesTheListAlone) {
    std::vector<CDrawObj> objects{CDrawObj::line({9, 9}, {8, 8})};
    std::string error;
    EXPECT_FALSE(McfArchive::read(GetParam().bytes, objects, error));
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
    ASSERT_EQ(objects.size(), 1u);
}

// kTwoLines is 56 + 2 + 40 = 98 bytes. The cases below cut it, or replace bytes right after the
// 2-byte count or at offset 56.
const std::string kOneLine = McfArchive::write({CDrawObj::line({0, 0}, {1, 1})});
const std::string kTwoLines =
    McfArchive::write({CDrawObj::line({0, 0}, {1, 1}), CDrawObj::line({1, 1}, {2, 2})});

INSTANTIATE_TEST_SUITE_P(
    Cases, McfDamaged,
    testing::Values(
        DamagedCase{"Empty", "", "too short"},
        DamagedCase{"TruncatedInsideObject", kOneLine.substr(0, 50), "ends inside"},
        DamagedCase{"TruncatedBeforeSecond", kTwoLines.substr(0, 56), "more than it can hold"},
        DamagedCase{"HugeCount", le16(0xFFFF) + le32(4000000000u) + kOneLine.substr(2),
                    "more than it can hold"},
        DamagedCase{"UnknownKind", le16(1) + kHeader + raw<std::int32_t>(9) + std::string(36, '\0'),
                    "unknown kind 9"},
        DamagedCase{"OtherClass",
                    le16(1) + le16(0xFFFF) + le16(0) + le16(8) + "CDrawXYZ" + kOneLine.substr(16),
                    "class \"CDrawXYZ\""},
        DamagedCase{"OtherSchema",
                    le16(1) + le16(0xFFFF) + le16(2) + le16(8) + "CDrawObj" + kOneLine.substr(16),
                    "schema 2"},
        DamagedCase{"WrongTagOnSecond",
                    kTwoLines.substr(0, 56) + le16(0x8002) + kTwoLines.substr(58), "tag 0x8002"},
        DamagedCase{"TrailingBytes", kOneLine + "xx", "unexpected bytes"}),
    [](const auto& param) { return param.param.name; });

// Each test gets its own directory, named by process id and test name so that concurrent runs do
// not collide. The directory is removed after the test.
class McfFile : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("mcf_test_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// Saving clears the modified flag. A second document loaded from the file holds equal objects and
// reports that file as its path.
TEST_F(McfFile, SaveAndLoadThroughTheDocument) {
    CMotionDoc doc;
    doc.objects() = {CDrawObj::line({0, 0}, {10, 5}),
                     CDrawObj::arc(CDrawObj::ArcCw, {10, 0}, 5, 90, -90)};
    doc.setModified(true);
    std::string error;
    ASSERT_TRUE(doc.save(dir / "a.mcf", error)) << error;
    EXPECT_FALSE(doc.modified());
    CMotionDoc other;
    ASSERT_TRUE(other.load(dir / "a.mcf", error)) << error;
    EXPECT_EQ(other.objects(), doc.objects());
    EXPECT_EQ(other.pathName(), dir / "a.mcf");
}

// 70 of the 98 bytes cut the second object short. The load fails and names the path, while the
// open objects and the modified flag stay as they were. A missing file also fails with its name in
// the error.
TEST_F(McfFile, DamagedFileIsRefusedNamingItAndTheOpenDrawingStays) {
    const auto path = dir / "broken.mcf";
    std::ofstream(path, std::ios::binary) << kTwoLines.substr(0, 70);
    CMotionDoc doc;
    doc.objects() = {CDrawObj::line({1, 2}, {3, 4})};
    doc.setModified(true);
    std::string error;
    EXPECT_FALSE(doc.load(path, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    ASSERT_EQ(doc.objects().size(), 1u);
    EXPECT_EQ(doc.objects()[0].end, (DrawPoint{3, 4}));
    EXPECT_TRUE(doc.modified());
    EXPECT_FALSE(doc.load(dir / "missing.mcf", error));
    EXPECT_NE(error.find("missing.mcf"), std::string::npos) << error;
}

} // namespace
} // namespace quendal

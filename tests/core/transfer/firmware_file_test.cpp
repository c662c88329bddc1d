/*
 * Tests reading firmware and loader files. FirmwareFile::read refuses files that are too large,
 * missing or empty, with English messages that name the file and sizes. hasVklMark looks for a
 * fixed record near the end of a hex text. BiosLoaderFiles::load reads two loader binaries from
 * the folder in QUENDAL_DATA_DIR and insists on their exact lengths. Every test works inside its
 * own temporary folder.
 */
#include "transfer/bios_loader_files.h"
#include "transfer/firmware_file.h"

#include "app/string_table.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quendal {
namespace {

class FirmwareFileTest : public ::testing::Test {
protected:
    // The messages are checked by English substrings, so the language is fixed first.
    void SetUp() override { StringTable::instance().setLanguage(Language::English); }
    test::TempFolder folder{"quendal-fw-file"};
};

// One byte over the limit is refused. The message gives the file size, the limit, and that nothing
// was deleted or sent.
TEST_F(FirmwareFileTest, AFileLargerThanTheBufferIsRefusedWithItsSize) {
    const auto file = folder.write("big.hex", std::string(1001, 'x'));
    std::string message;
    EXPECT_FALSE(FirmwareFile::read(file, 1000, message));
    EXPECT_NE(message.find("1001 bytes"), std::string::npos) << message;
    EXPECT_NE(message.find("1000"), std::string::npos) << message;
    EXPECT_NE(message.find("Nothing was deleted or sent"), std::string::npos) << message;
}

// The limit itself is allowed: a file of exactly 1000 bytes is read.
TEST_F(FirmwareFileTest, AFileOfExactlyTheBufferIsReadWhole) {
    const auto file = folder.write("fits.hex", std::string(1000, 'x'));
    std::string message;
    const auto bytes = FirmwareFile::read(file, 1000, message);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 1000u);
}

// A directory given as the file also fails; its message is not checked.
TEST_F(FirmwareFileTest, MissingAndEmptyFilesAreNamed) {
    std::string message;
    EXPECT_FALSE(FirmwareFile::read(folder.path() / "none.hex", 1000, message));
    EXPECT_NE(message.find("Cannot open download file"), std::string::npos) << message;
    EXPECT_NE(message.find("none.hex"), std::string::npos) << message;
    EXPECT_FALSE(FirmwareFile::read(folder.write("empty.hex", ""), 1000, message));
    EXPECT_NE(message.find("empty.hex is empty"), std::string::npos) << message;
    EXPECT_FALSE(FirmwareFile::read(folder.path(), 1000, message));
}

// The mark's first A is 25 bytes before the end: 8 mark digits, "5D\r\n" and the 13-byte end
// record. A trailing 0x1A is tolerated and lowercase matches. A changed digit, an extra "\r\n"
// that shifts the position, or text too short all fail.
TEST_F(FirmwareFileTest, TheVklMarkSits25BytesBeforeTheEnd) {
    const std::string tail = ":04FFF000AAAAAAAA5D\r\n:00000001FF\r\n";
    EXPECT_TRUE(FirmwareFile::hasVklMark(":020000040007F3\r\n" + tail));
    EXPECT_TRUE(FirmwareFile::hasVklMark(tail + "\x1A"));
    EXPECT_TRUE(FirmwareFile::hasVklMark(":04fff000aaaaaaaa5d\r\n:00000001ff\r\n"));
    EXPECT_FALSE(FirmwareFile::hasVklMark(":04FFF000AAAAAAAB5C\r\n:00000001FF\r\n"));
    EXPECT_FALSE(FirmwareFile::hasVklMark(tail + "\r\n"));
    EXPECT_FALSE(FirmwareFile::hasVklMark("AAAAAAAA"));
}

// The missing first loader's message names its relative path, the required 32 bytes and the data
// folder. A 31-byte file is refused with its actual length.
TEST_F(FirmwareFileTest, LoadersComeFromTheDataFolderWithTheirLengths) {
    ::setenv("QUENDAL_DATA_DIR", folder.path().c_str(), 1);
    std::string message;
    EXPECT_FALSE(BiosLoaderFiles::load(BiosLoaderFiles::Stage::First, message));
    EXPECT_NE(message.find("Loader/qra_urloader.bin"), std::string::npos) << message;
    EXPECT_NE(message.find("exactly 32 bytes"), std::string::npos) << message;
    EXPECT_NE(message.find(folder.path().string()), std::string::npos) << message;

    folder.write("Loader/qra_urloader.bin", std::string(31, 'u'));
    EXPECT_FALSE(BiosLoaderFiles::load(BiosLoaderFiles::Stage::First, message));
    EXPECT_NE(message.find("is 31 bytes long"), std::string::npos) << message;

    folder.write("Loader/qra_urloader.bin", std::string(32, 'u'));
    folder.write("Loader/qra_bootstrap.bin", std::string(928, 'b'));
    const auto first = BiosLoaderFiles::load(BiosLoaderFiles::Stage::First, message);
    const auto second = BiosLoaderFiles::load(BiosLoaderFiles::Stage::Second, message);
    ::unsetenv("QUENDAL_DATA_DIR");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, std::string(32, 'u'));
    EXPECT_EQ(second->size(), 928u);
}

} // namespace
} // namespace quendal

/*
 * Tests that RecoveredProgramFiles::write puts each program into its own .apr file named by
 * fileNameOf, with CRLF line ends, that such a file loads back through CQuendalCommDoc unchanged,
 * and that a failing write returns false with an error naming the file. Each test writes into a
 * fresh temporary folder that TearDown removes.
 */
#include "documents/quendal_comm_doc.h"
#include "transfer/recovered_program_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

using namespace quendal;

namespace {

class RecoveredProgramFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time from sharing
        // one folder.
        folder = std::filesystem::temp_directory_path() /
                 ("quendal-recovered-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string contents(const std::filesystem::path& file) {
        // Binary mode, so the CRLF pairs come back exactly as written.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(RecoveredProgramFilesTest, OneAprFilePerProgramWithCrLfLines) {
    std::string error;
    ASSERT_TRUE(RecoveredProgramFiles::write(
        folder, {{"DEMO", {"VA 1000", "", "MA 20"}}, {"B", {}}}, error))
        << error;
    // Every line, the empty one too, ends in CRLF; B has no lines but still gets a file, and
    // nothing else is written, hence exactly two entries.
    EXPECT_EQ(contents(folder / "DEMO.apr"), "VA 1000\r\n\r\nMA 20\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "B.apr"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

// A program line beginning with "$" would start the comment section when the
// file is opened: it is written with a blank before it.
TEST_F(RecoveredProgramFilesTest, LinesBeginningWithDollarStayProgramLines) {
    std::string error;
    ASSERT_TRUE(RecoveredProgramFiles::write(folder, {{"D", {"VA 1", "$V1", "MA 2"}}}, error))
        << error;
    const auto file = folder / "D.apr";
    EXPECT_EQ(contents(file), "VA 1\r\n $V1\r\nMA 2\r\n");
    CQuendalCommDoc document;
    ASSERT_TRUE(document.loadFile(file));
    EXPECT_EQ(document.loadedText().lines(), (std::vector<std::string>{"VA 1", "$V1", "MA 2"}));
}

TEST_F(RecoveredProgramFilesTest, NamesFromTheControllerStayInsideTheFolder) {
    // As these cases show, a leading dot and a slash both become underscores and an empty name
    // becomes a single underscore, so "../ETC" yields a plain file name instead of a path leaving
    // the folder.
    EXPECT_EQ(RecoveredProgramFiles::fileNameOf("../ETC"), "_._ETC.apr");
    EXPECT_EQ(RecoveredProgramFiles::fileNameOf("A/B"), "A_B.apr");
    EXPECT_EQ(RecoveredProgramFiles::fileNameOf(".."), "_..apr");
    EXPECT_EQ(RecoveredProgramFiles::fileNameOf(""), "_.apr");
    std::string error;
    ASSERT_TRUE(RecoveredProgramFiles::write(folder, {{"../UP", {"X"}}}, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder / "_._UP.apr"));
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "UP.apr"));
}

TEST_F(RecoveredProgramFilesTest, AMissingFolderIsReportedWithTheFile) {
    std::string error;
    // The folder "gone" is never created, so the write has to fail.
    EXPECT_FALSE(RecoveredProgramFiles::write(folder / "gone", {{"P1", {"X"}}}, error));
    EXPECT_NE(error.find("P1.apr"), std::string::npos) << error;
}

} // namespace

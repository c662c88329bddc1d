/*
 * Tests AtomicFileWriter and document saving through it. For a regular file the writer must
 * replace the content as a whole, keep the permissions, follow a symbolic link to its target and
 * leave no temporary file behind, even when a write fails halfway. In that case CQuendalCommDoc
 * must keep its lines and its modified flag and report the system error. A device, a pipe or a
 * link to either is written in place instead, and "-" or /dev/stdout write to standard output.
 * Every test works in its own folder, and filesInDir counts the entries there to catch leftover
 * temporary files.
 */
#include "documents/atomic_file_writer.h"
#include "documents/quendal_comm_doc.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace quendal {
namespace {

namespace fs = std::filesystem;

class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quendal_save_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing first clears a folder left by an earlier run that ended before TearDown, which
        // would otherwise skew filesInDir.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::size_t filesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
    }

    fs::path dir;
};

TEST_F(AtomicSave, ReplacesTheFileAndKeepsItsPermissions) {
    const fs::path file = dir / "prog.apr";
    write(file, "old\r\n");
    ::chmod(file.c_str(), 0640);
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.write(file, "new\r\n")) << writer.error();
    EXPECT_EQ(read(file), "new\r\n");
    struct stat st {};
    ::stat(file.c_str(), &st);
    // The replacement keeps the mode the old file had, not the default mode for new files.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(filesInDir(), 1u);
}

// Saving a program opened through a symbolic link changes the file the link
// points to; the link stays a link.
TEST_F(AtomicSave, SavesThroughASymbolicLinkIntoItsTarget) {
    fs::create_directories(dir / "shared");
    const fs::path target = dir / "shared" / "prog.apr";
    write(target, "old\r\n");
    const fs::path link = dir / "prog.apr";
    // The link target is relative, so it resolves against the link's own folder.
    fs::create_symlink(fs::path("shared") / "prog.apr", link);
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.write(link, "new\r\n")) << writer.error();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(target), "new\r\n");
    // The two entries are the link and the shared folder.
    EXPECT_EQ(filesInDir(), 2u) << "no temporary file left beside the link";
}

TEST_F(AtomicSave, WriteFailingHalfwayLeavesOldFileAndDocument) {
    const fs::path file = dir / "prog.apr";
    write(file, "G1 X10\r\nM30\r\n");
    CQuendalCommDoc doc;
    ASSERT_TRUE(doc.loadFile(file));
    doc.lines.push_back("NEW LINE");
    doc.setModified(true);

    // The disk fills after the first few bytes.
    std::size_t written = 0;
    // The injected write function passes at most four bytes per call; once four bytes are through,
    // the next call fails with ENOSPC, so the save fails after a partial write.
    AtomicFileWriter fullDisk([&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (written >= 4) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min<std::size_t>(size, 4);
        written += n;
        return ::write(fd, data, n);
    });
    EXPECT_FALSE(doc.saveFile(file, fullDisk));
    EXPECT_NE(doc.lastError().find(std::strerror(ENOSPC)), std::string::npos) << doc.lastError();
    EXPECT_EQ(read(file), "G1 X10\r\nM30\r\n");
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.lines.back(), "NEW LINE");
    EXPECT_EQ(filesInDir(), 1u) << "temporary file left behind";
}

TEST_F(AtomicSave, FolderThatCannotHoldFilesIsReported) {
    // A regular file as parent folder fails for every user, root included.
    const fs::path notAFolder = dir / "plain";
    write(notAFolder, "x");
    CQuendalCommDoc doc;
    doc.lines = {"A"};
    doc.setModified(true);
    EXPECT_FALSE(doc.saveFile(notAFolder / "prog.apr"));
    // The error carries the system's reason why the folder could not take the file.
    EXPECT_NE(doc.lastError().find(std::strerror(ENOTDIR)), std::string::npos) << doc.lastError();
    EXPECT_TRUE(doc.isModified());
    // The plain file standing in the path is not touched.
    EXPECT_EQ(read(notAFolder), "x");
}

TEST_F(AtomicSave, SuccessfulSaveRemembersPathAndClearsModified) {
    CQuendalCommDoc doc;
    doc.lines = {"A"};
    doc.setModified(true);
    ASSERT_TRUE(doc.saveFile(dir / "new.apr"));
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.path(), dir / "new.apr");
    EXPECT_EQ(read(dir / "new.apr"), "A\r\n");
}

TEST_F(AtomicSave, MissingFileCannotBeLoaded) {
    CQuendalCommDoc doc;
    EXPECT_FALSE(doc.loadFile(dir / "absent.apr"));
    EXPECT_FALSE(doc.lastError().empty());
}

} // namespace
} // namespace quendal

namespace quendal {
namespace {

// What stands at the path written to, made inside the test's folder.
enum class Target { NullDevice, FullDevice, Fifo };

// One row per target case: whether it is reached through a link, whether a thread reads it, and
// the text the error must contain when failure is expected.
struct InPlaceCase {
    const char* name;
    Target target;
    bool throughLink;
    bool reader;         // a FIFO: someone reads it
    const char* failure; // part of the error, nullptr when the write succeeds
};

// Reuses AtomicSave's folder and helpers for the parameterised cases.
class WriteInPlace : public AtomicSave, public ::testing::WithParamInterface<InPlaceCase> {};

// A device, a pipe or a link to one is written to, never replaced by a file.
TEST_P(WriteInPlace, LeavesWhatIsNotARegularFileInPlace) {
    const InPlaceCase& c = GetParam();
    const fs::path node = dir / "node";
    const int made = c.target == Target::Fifo ? ::mkfifo(node.c_str(), 0600)
                     : c.target == Target::NullDevice
                         ? ::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3))
                         : ::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 7));
    // If the system refuses to make the node, the case is skipped rather than failed.
    if (made != 0)
        GTEST_SKIP() << "cannot make " << node << ": " << std::strerror(errno);
    const fs::path path = c.throughLink ? dir / "link" : node;
    if (c.throughLink)
        fs::create_symlink(node, path);

    std::string readBack;
    std::thread reader;
    if (c.reader)
        reader = std::thread([&] { readBack = read(node); });
    AtomicFileWriter writer;
    bool written = false;
    // Up to 200 tries 5 ms apart, about one second, since writing to the pipe fails with "no
    // program is reading" until the reader has it open.
    if (c.reader) {
        // The reader may not have opened the pipe yet.
        for (int i = 0; i < 200 && !written; ++i, ::usleep(5000))
            written = writer.write(path, "P1\r\nP2\r\n");
        reader.join();
        EXPECT_EQ(readBack, "P1\r\nP2\r\n");
    } else {
        written = writer.write(path, "P1\r\nP2\r\n");
    }
    EXPECT_EQ(written, c.failure == nullptr) << writer.error();
    if (c.failure) {
        EXPECT_NE(writer.error().find(c.failure), std::string::npos) << writer.error();
    }

    struct stat st {};
    ASSERT_EQ(::lstat(node.c_str(), &st), 0);
    // lstat does not follow links, so this checks that the node itself is still a pipe or device
    // and was not replaced by a regular file.
    EXPECT_EQ(c.target == Target::Fifo ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode), true);
    EXPECT_EQ(fs::is_symlink(path), c.throughLink);
    // Only the node remains, plus the link when one was made.
    EXPECT_EQ(filesInDir(), c.throughLink ? 2u : 1u) << "no temporary file left";
}

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Targets, WriteInPlace,
    ::testing::Values(
        InPlaceCase{"NullDevice", Target::NullDevice, false, false, nullptr},
        InPlaceCase{"FullDevice", Target::FullDevice, false, false, "No space left on device"},
        InPlaceCase{"LinkToFullDevice", Target::FullDevice, true, false, "No space left on device"},
        InPlaceCase{"FifoWithReader", Target::Fifo, false, true, nullptr},
        InPlaceCase{"LinkToFifoWithReader", Target::Fifo, true, true, nullptr},
        InPlaceCase{"FifoWithoutReader", Target::Fifo, false, false, "no program is reading"}),
    [](const ::testing::TestParamInfo<InPlaceCase>& p) { return std::string(p.param.name); });

TEST_F(AtomicSave, DashAndDevStdoutWriteToStandardOutput) {
    for (const char* name : {"-", "/dev/stdout"}) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // Flushing first keeps earlier buffered stdio output out of the pipe.
        std::fflush(stdout);
        const int saved = ::dup(STDOUT_FILENO);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        AtomicFileWriter writer;
        const bool written = writer.write(name, "P1\r\n");
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        ::close(pipeFds[1]);
        char buffer[16] = {};
        // The few bytes fit in the pipe's buffer, so the write above did not block although
        // nothing read until now, and one read gets them all.
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        ::close(pipeFds[0]);
        EXPECT_TRUE(written) << name << ": " << writer.error();
        EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "P1\r\n") << name;
        // Standard output is written directly, so nothing is created in the test folder.
        EXPECT_EQ(filesInDir(), 0u);
    }
}

} // namespace
} // namespace quendal

/*
 * Feeds each case's pieces into a SimFrameSplitter in order and compares every frame it yields
 * with the expected ones. The cases show the rules: bytes outside an STX…ETX span are dropped, and
 * a second STX before an ETX discards the unfinished frame. With crLf set, a frame waits for CR LF
 * after its ETX unless the next STX comes first, which ends it at the ETX; without crLf, CR LF
 * after ETX is skipped.
 */
#include "sim_frame_splitter.h"

#include "link/command_frame.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::sim;

namespace {

struct SplitCase {
    const char* name;
    bool crLf;
    std::vector<std::string> pieces; // fed one after another
    std::vector<std::string> frames;
};

class Splitting : public testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, CutsFramesOutOfTheStream) {
    const SplitCase& c = GetParam();
    SimFrameSplitter splitter(c.crLf);
    std::vector<std::string> frames;
    for (const auto& piece : c.pieces) {
        splitter.feed(piece);
        // next() is drained after every feed because one piece can complete several frames, as
        // TwoFramesInOneRead needs.
        while (auto f = splitter.next())
            frames.push_back(*f);
    }
    ASSERT_EQ(frames.size(), c.frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], c.frames[i]) << describeBytes(frames[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Splitting,
    testing::Values(
        SplitCase{"WholeFrame", true, {"\x02" "0IVR\x03\r\n"}, {"\x02" "0IVR\x03\r\n"}},
        SplitCase{"ByteByByte", true, {"\x02", "0", "I", "\x03", "\r", "\n"}, {"\x02" "0I\x03\r\n"}},
        SplitCase{"WaitsForCrLf", true, {"\x02" "A\x03"}, {}},
        SplitCase{"TwoFramesInOneRead", false, {"\x02" "A\x03\x02" "B\x03"}, {"\x02" "A\x03", "\x02" "B\x03"}},
        SplitCase{"NoiseBeforeAndBetween", false, {"xx\r\n\x02" "A\x03zz\x02" "B\x03"}, {"\x02" "A\x03", "\x02" "B\x03"}},
        SplitCase{"UnfinishedFrameIsReplacedByTheNext", true, {"\x02" "0IV\x02" "0CR\x03\r\n"}, {"\x02" "0CR\x03\r\n"}},
        SplitCase{"MissingTrailerEndsAtEtx", true, {"\x02" "A\x03\x02" "B\x03\r\n"}, {"\x02" "A\x03", "\x02" "B\x03\r\n"}},
        SplitCase{"VklTrailerBytesAreSkipped", false, {"\x02" "A\x03\r\n\x02" "B\x03"}, {"\x02" "A\x03", "\x02" "B\x03"}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace

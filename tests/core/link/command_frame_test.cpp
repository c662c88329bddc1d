/*
 * Pins the framing layer byte for byte. It covers BuildFrame for each controller type with and
 * without address and checksum, checksumDigits on its own, and ReplyComplete and ParseReply on
 * whole, partial and noisy replies. Each parameterized case passes its name through to the test
 * name, so a failure names the case. A frame mismatch also prints the actual bytes through
 * describeBytes.
 */
#include "link/command_frame.h"
#include "link/control_bytes.h"

#include <gtest/gtest.h>

using namespace quendal;

namespace {

// Builds a string from integer byte values, so expected frames can hold control bytes without
// escapes in a literal.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

struct FrameCase {
    const char* name;
    const char* command;
    ControllerType type;
    const char* address;
    bool checksum;
    std::string expected;
};

class BuildFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(BuildFrameTest, ProducesTheExactBytes) {
    const FrameCase& c = GetParam();
    // The describeBytes output shows the frame actually built, with control bytes named, when the
    // comparison fails.
    EXPECT_EQ(BuildFrame(c.command, c.type, c.address, c.checksum), c.expected)
        << describeBytes(BuildFrame(c.command, c.type, c.address, c.checksum));
}

// Side by side, each Vkl row is the matching QraWra row without its last two bytes. Each PrqAlpha
// row leaves out the address byte and has no checksum part, even when checksum is true.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, BuildFrameTest,
    testing::Values(
        FrameCase{"QraChecksum", "IVR", ControllerType::QraWra, "0", true,
                  bytes({0x02, 0x30, 0x49, 0x56, 0x52, 0x3A, 0x34, 0x37, 0x03, 0x0D, 0x0A})},
        FrameCase{"QraPlain", "IVR", ControllerType::QraWra, "0", false,
                  bytes({0x02, 0x30, 0x49, 0x56, 0x52, 0x03, 0x0D, 0x0A})},
        FrameCase{"VklChecksum", "IVR", ControllerType::Vkl, "0", true,
                  bytes({0x02, 0x30, 0x49, 0x56, 0x52, 0x3A, 0x34, 0x37, 0x03})},
        FrameCase{"VklPlain", "IVR", ControllerType::Vkl, "0", false,
                  bytes({0x02, 0x30, 0x49, 0x56, 0x52, 0x03})},
        FrameCase{"PrqPlain", "IVR", ControllerType::PrqAlpha, "0", false,
                  bytes({0x02, 0x49, 0x56, 0x52, 0x03, 0x0D, 0x0A})},
        // PRQ-alpha ignores address and checksum even when a caller forces them.
        FrameCase{"PrqForcedChecksum", "IVR", ControllerType::PrqAlpha, "0", true,
                  bytes({0x02, 0x49, 0x56, 0x52, 0x03, 0x0D, 0x0A})},
        FrameCase{"QraResetAddress5", "CR", ControllerType::QraWra, "5", true,
                  bytes({0x02, 0x35, 0x43, 0x52, 0x3A, 0x31, 0x45, 0x03, 0x0D, 0x0A})},
        // Without address the checksum covers only command and ':' ("I"^"V"^"R"^":" = 0x77).
        FrameCase{"QraNoAddressChecksum", "IVR", ControllerType::QraWra, "", true,
                  bytes({0x02, 0x49, 0x56, 0x52, 0x3A, 0x37, 0x37, 0x03, 0x0D, 0x0A})},
        FrameCase{"QraNoAddressPlain", "IVR", ControllerType::QraWra, "", false,
                  bytes({0x02, 0x49, 0x56, 0x52, 0x03, 0x0D, 0x0A})},
        // A checksum below 0x10 keeps its leading zero: "5" ^ ":" = 0x0F.
        FrameCase{"LeadingZeroDigit", "5", ControllerType::Vkl, "", true,
                  bytes({0x02, 0x35, 0x3A, 0x30, 0x46, 0x03})}),
    [](const testing::TestParamInfo<FrameCase>& p) { return p.param.name; });

TEST(Checksum, XorOfAddressCommandAndColon) {
    // Two uppercase hex digits of the XOR of all the bytes given; the XOR of no bytes is 0,
    // printed as "00".
    EXPECT_EQ(checksumDigits("0IVR:"), "47");
    EXPECT_EQ(checksumDigits("5CR:"), "1E");
    EXPECT_EQ(checksumDigits(""), "00");
}

struct ReplyCase {
    const char* name;
    std::string received;
    ControllerType type;
    bool checksum;
    bool complete;
    unsigned char status;
    std::string text;
};

class ParseReplyTest : public testing::TestWithParam<ReplyCase> {};

TEST_P(ParseReplyTest, CutsStatusAndText) {
    const ReplyCase& c = GetParam();
    // Both calls get the same bytes, so for an unfinished reply the expected status and text are
    // what ParseReply returns before the reply has ended.
    EXPECT_EQ(ReplyComplete(c.received, c.type), c.complete);
    const ParsedReply reply = ParseReply(c.received, c.type, c.checksum);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.text, c.text);
}

// Across the cases, a QraWra reply ends at an LF but not at an ETX, while a Vkl reply ends at its
// ETX. Bytes before the first STX are skipped, and a ":xx" tail is dropped when checksum is set.
// An LF with no ETX before it gives empty text. The unfinished Vkl "abc" yields "ab". NulByteKept
// builds its strings with explicit lengths because the embedded NUL would cut a plain literal
// short.
INSTANTIATE_TEST_SUITE_P(
    Replies, ParseReplyTest,
    testing::Values(ReplyCase{"QraVersion",
                              "\x02\x06"
                              "V1.23\x03\r\n",
                              ControllerType::QraWra, false, true, 0x06, "V1.23"},
                    ReplyCase{"QraChecksumDropped",
                              "\x02\x06"
                              "V1.23:4A\x03\r\n",
                              ControllerType::QraWra, true, true, 0x06, "V1.23"},
                    ReplyCase{"VklPlain",
                              "\x02\x06"
                              "VKL 2\x03",
                              ControllerType::Vkl, false, true, 0x06, "VKL 2"},
                    ReplyCase{"VklChecksum",
                              "\x02\x06"
                              "VKL 2:1F\x03",
                              ControllerType::Vkl, true, true, 0x06, "VKL 2"},
                    ReplyCase{"PrqPlain",
                              "\x02\x06"
                              "ZUT\x03\r\n",
                              ControllerType::PrqAlpha, false, true, 0x06, "ZUT"},
                    ReplyCase{"NakIsComplete", "\x02\x15\x03\r\n", ControllerType::QraWra, false,
                              true, 0x15, ""},
                    ReplyCase{"LoneLf", "\n", ControllerType::QraWra, false, true, 0x00, ""},
                    ReplyCase{"VklNotYetEnded",
                              "\x02\x06"
                              "abc",
                              ControllerType::Vkl, false, false, 0x06, "ab"},
                    ReplyCase{"QraEndsOnEmbeddedLf",
                              "\x02\x06"
                              "ab\n",
                              ControllerType::QraWra, false, true, 0x06, ""},
                    ReplyCase{"VklEtxDoesNotEndQra",
                              "\x02\x06"
                              "ab\x03",
                              ControllerType::QraWra, false, false, 0x06, ""},
                    ReplyCase{"NoiseBeforeNakSkipped", "#*?~%&@!\x02\x15\x03\r\n",
                              ControllerType::QraWra, false, true, 0x15, ""},
                    ReplyCase{"NoiseBeforeVklReplySkipped",
                              "#*?~\x02\x06"
                              "VKL 2\x03",
                              ControllerType::Vkl, false, true, 0x06, "VKL 2"},
                    ReplyCase{"NulByteKept",
                              std::string("\x02\x06"
                                          "a\0b\x03\r\n",
                                          8),
                              ControllerType::QraWra, false, true, 0x06, std::string("a\0b", 3)}),
    [](const testing::TestParamInfo<ReplyCase>& p) { return p.param.name; });

TEST(DescribeBytes, NamesControlBytes) {
    // The expected rendering puts the address, the command, ':' and the checksum 47 between named
    // control bytes.
    EXPECT_EQ(describeBytes(BuildFrame("IVR", ControllerType::QraWra, "0", true)),
              "<STX>0IVR:47<ETX><CR><LF>");
}

} // namespace

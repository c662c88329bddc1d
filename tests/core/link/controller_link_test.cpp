/*
 * Drives ControllerLink over a serial port whose opener hands out FakeTransport lines. A
 * ManualClock makes every wait move simulated time, and a ScriptedOperator records messages,
 * status panes and progress calls. SetUp opens the port once. Each test scripts replies as timed
 * chunks, then checks the bytes on the line, the returned text, lastStatus, lastFailure and what
 * the operator was shown. The cases cover framing, purging, the time-out, port toggling, bulk and
 * listing progress, refusals during a transaction, lost lines and the firmware loader calls.
 */
#include "app/string_ids.h"
#include "app/string_table.h"
#include "fake_transport.h"
#include "link/command_frame.h"
#include "link/controller_link.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;
using namespace std::chrono_literals;

namespace {

// Wraps text in a complete QraWra reply frame with status 0x06, the form ParseReply cuts in the
// framing tests.
std::string qraReply(const std::string& text) {
    return "\x02\x06" + text + "\x03\r\n";
}

class ControllerLinkTest : public testing::Test {
protected:
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        // The opener ignores name and parameters and always succeeds. It repoints line at every
        // open, so line always names the current port's transport.
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            auto t = std::make_unique<FakeTransport>(clock);
            line = t.get();
            return t;
        });
        link.controllerType = ControllerType::QraWra;
        link.addressPrefix = "0";
        // Every test therefore starts with the port open, which is why a test's first TogglePort
        // closes it.
        ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    }

    // Queues the reply to the next command as chunks, each a delay followed by the bytes that
    // arrive after it.
    void reply(std::vector<FakeTransport::Chunk> chunks) { line->replies.push_back(std::move(chunks)); }

    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    FakeTransport* line = nullptr;
};

TEST_F(ControllerLinkTest, FramesCommandAndCutsReply) {
    reply({{5ms, qraReply("QRA V2.10")}});
    std::string text = "unchanged";
    ASSERT_TRUE(link.SendCommand("IVR", text, true));
    // The frame has no checksum since checksumOn is left as the link starts.
    EXPECT_EQ(line->written(), BuildFrame("IVR", ControllerType::QraWra, "0", false));
    EXPECT_EQ(text, "QRA V2.10");
    EXPECT_EQ(link.lastStatus, 0x06);
    EXPECT_FALSE(link.timedOut);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_TRUE(op.progress.empty());
}

TEST_F(ControllerLinkTest, NakReplyIsASuccessfulTransaction) {
    // A 0x15 status still completes the transaction: SendCommand returns true and the caller reads
    // the status from lastStatus.
    reply({{1ms, "\x02\x15\x03\r\n"}});
    std::string text = "x";
    ASSERT_TRUE(link.SendCommand("IVR", text, true));
    EXPECT_EQ(link.lastStatus, 0x15);
    EXPECT_EQ(text, "");
}

TEST_F(ControllerLinkTest, ReplyIsReadAcrossChunksAndKeepsNulBytes) {
    link.controllerType = ControllerType::Vkl;
    // The reply is split inside its text and carries a NUL, so the text must be gathered across
    // reads by length.
    reply({{1ms, "\x02\x06" "a"}, {2ms, std::string("\0b", 2)}, {2ms, "\x03"}});
    std::string text;
    ASSERT_TRUE(link.SendCommand("IVR", text, false));
    EXPECT_EQ(text, std::string("a\0b", 3));
}

TEST_F(ControllerLinkTest, InputIsPurgedBeforeEveryCommand) {
    // Without the purge these waiting bytes would be read as the reply to the new command.
    line->pendingInput = "\x02\x06stale\x03\r\n";
    reply({{1ms, qraReply("fresh")}});
    std::string text;
    ASSERT_TRUE(link.SendCommand("IVR", text, false));
    EXPECT_EQ(text, "fresh");
    EXPECT_EQ(line->purges, 1);
}

TEST_F(ControllerLinkTest, TimeoutCountsFromTheLastReceivedByte) {
    // No reply at all: fails once 5000 ms have passed, with the message when asked for.
    const auto start = clock.now();
    std::string text = "unchanged";
    EXPECT_FALSE(link.SendCommand("IVR", text, true));
    EXPECT_TRUE(link.timedOut);
    EXPECT_EQ(link.lastFailure(), LinkFailure::Timeout);
    EXPECT_EQ(text, "unchanged");
    // The wait has to end just after the 5000 ms time-out, neither at once nor much later.
    EXPECT_GT(clock.now() - start, 5000ms);
    EXPECT_LT(clock.now() - start, 5200ms);
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Interface TIMEOUT!"});

    // Without the message: silent.
    op.messages.clear();
    EXPECT_FALSE(link.SendCommand("IVR", text, false));
    EXPECT_TRUE(op.messages.empty());

    // A reply trickling in with 4 s between bytes never times out, however long in total.
    std::vector<FakeTransport::Chunk> trickle;
    // qraReply("SLOW") is 9 bytes, each after 4000 ms, so the reply takes at least 36000 ms. No
    // single gap reaches the 5000 ms limit.
    for (char c : qraReply("SLOW"))
        trickle.push_back({4000ms, std::string(1, c)});
    reply(trickle);
    const auto trickleStart = clock.now();
    ASSERT_TRUE(link.SendCommand("IVR", text, true));
    EXPECT_EQ(text, "SLOW");
    EXPECT_FALSE(link.timedOut);
    EXPECT_GE(clock.now() - trickleStart, 36000ms);

    // A gap longer than the time-out after the first bytes fails.
    reply({{1ms, "\x02\x06"}, {5100ms, "x\x03\r\n"}});
    EXPECT_FALSE(link.SendCommand("IVR", text, false));
    EXPECT_TRUE(link.timedOut);
}

TEST_F(ControllerLinkTest, ClosedPortSaysComNotOpenEvenWithoutMessages) {
    // The port is open from SetUp, so this toggle closes it and returns true.
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1")); // closes
    EXPECT_FALSE(link.portOpen);
    std::string text;
    EXPECT_FALSE(link.SendCommand("IVR", text, false));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"COM not open"});
    EXPECT_EQ(link.lastFailure(), LinkFailure::PortNotOpen);
}

TEST_F(ControllerLinkTest, TogglePortClosesEvenWhenAnotherNameIsGiven) {
    // Closing under another name still closes the port and records the new name and parameters.
    // The next toggle opens with whatever name it is given.
    EXPECT_TRUE(link.TogglePort("/dev/ttyUSB7", "9600, n, 8, 1"));
    EXPECT_FALSE(link.portOpen);
    EXPECT_EQ(link.portName, "/dev/ttyUSB7");
    EXPECT_EQ(link.portParams, "9600, n, 8, 1");
    EXPECT_TRUE(link.TogglePort("COM12", "9600, n, 8, 1"));
    EXPECT_TRUE(link.portOpen);
}

TEST_F(ControllerLinkTest, FailedOpenKeepsPortClosedAndExplainsWhy) {
    // Closes the port from SetUp so the next toggle opens through the failing opener.
    link.TogglePort("", "");
    link.setPortOpener([](const std::string&, const std::string&, std::string& message) {
        message = "The port /dev/ttyUSB9 does not exist.";
        return std::unique_ptr<Transport>();
    });
    EXPECT_FALSE(link.TogglePort("/dev/ttyUSB9", "115200, n, 8, 1"));
    EXPECT_FALSE(link.portOpen);
    EXPECT_EQ(link.lastOpenError(), "The port /dev/ttyUSB9 does not exist.");
}

TEST_F(ControllerLinkTest, BulkSendWritesPiecesOf32WithProgress) {
    // A command whose frame is exactly 64 characters: STX 0 <59 chars> ETX CR LF.
    const std::string command(59, 'A');
    // 2 + 59 + 3 = 64 bytes, exactly two 32-byte pieces. Progress counts positions 0, 32 and 64
    // against a total of 59, the command length.
    ASSERT_EQ(BuildFrame(command, ControllerType::QraWra, "0", false).size(), 64u);
    link.bulkSend = true;
    reply({{1ms, qraReply("O")}});
    std::string text;
    ASSERT_TRUE(link.SendCommand(command, text, true));
    ASSERT_EQ(line->writes.size(), 2u);
    EXPECT_EQ(line->writes[0].size(), 32u);
    EXPECT_EQ(line->writes[1].size(), 32u);
    EXPECT_EQ(op.progress, (std::vector<std::string>{"begin 10026 1 59", "pos 0", "pos 32", "pos 64",
                                                     "end"}));
    // The message pane is set back to "Ready" once the send is done.
    EXPECT_EQ(op.lastStatus(StatusPane::Message), "Ready");
}

TEST_F(ControllerLinkTest, BulkSendOfALongCommandIsWrittenWhole) {
    const std::string command(5000, 'B'); // far beyond any fixed transmit buffer
    link.bulkSend = true;
    reply({{1ms, qraReply("O")}});
    std::string text;
    ASSERT_TRUE(link.SendCommand(command, text, false));
    EXPECT_EQ(line->written(), BuildFrame(command, ControllerType::QraWra, "0", false));
    // Adding 31 before dividing rounds up: the 5005 frame bytes need 157 pieces of 32, the last
    // one short.
    EXPECT_EQ(line->writes.size(), (5000u + 5 + 31) / 32);
}

TEST_F(ControllerLinkTest, ListingProgressFollowsReceivedBytesExceptForVkl) {
    link.progressTotal = 70000; // only the low 16 bits reach the bar
    reply({{1ms, "\x02\x06" "0123456789"}, {1ms, "ABCDE\x03\r\n"}});
    std::string text;
    ASSERT_TRUE(link.SendCommand("J", text, false));
    // 70000 reaches the bar as 70000 − 65536 = 4464. Positions follow bytes received: 12 after the
    // first chunk (2 + 10), 20 after the 8-byte second one.
    EXPECT_EQ(op.progress, (std::vector<std::string>{"begin 10027 1 4464", "pos 12", "pos 20", "end"}));

    op.progress.clear();
    link.controllerType = ControllerType::Vkl;
    reply({{1ms, "\x02\x06listing\x03"}});
    ASSERT_TRUE(link.SendCommand("J", text, false));
    // For Vkl the same listing command makes no progress calls at all.
    EXPECT_TRUE(op.progress.empty());
}

TEST_F(ControllerLinkTest, ListingTimeoutRemovesTheBarButKeepsTheMessagePane) {
    std::string text;
    // No reply is queued, so this times out. The bar still gets its "end" and no status text is
    // written.
    EXPECT_FALSE(link.SendCommand("J", text, false));
    EXPECT_EQ(op.progress.back(), "end");
    EXPECT_TRUE(op.statusTexts.empty());
    EXPECT_FALSE(op.progressActive());
}

TEST_F(ControllerLinkTest, FailedBulkSendDoesNotLeaveTheProgressBarBehind) {
    link.bulkSend = true;
    std::string text;
    // A bulk send that times out still ends its progress bar.
    EXPECT_FALSE(link.SendCommand("PROGRAM", text, false));
    EXPECT_TRUE(link.timedOut);
    EXPECT_FALSE(op.progressActive());
}

TEST_F(ControllerLinkTest, NestedCommandDuringAWaitIsRefusedWithoutTouchingTheLine) {
    // Makes the link call the operator's pump while waiting, which is where the nested command
    // starts.
    link.pumpWhileWaiting = true;
    bool nestedResult = true;
    bool sawBusy = false;
    std::size_t writesBefore = 0;
    op.onPump = [&] {
        sawBusy = link.busy();
        writesBefore = line->writes.size();
        std::string nested;
        // Refused while the outer command waits: nothing is written and lastFailure is Busy, yet
        // the outer command still gets its reply.
        nestedResult = link.SendCommand("SB", nested, true);
        EXPECT_EQ(line->writes.size(), writesBefore);
        EXPECT_EQ(link.lastFailure(), LinkFailure::Busy);
    };
    reply({{50ms, qraReply("OK")}});
    std::string text;
    ASSERT_TRUE(link.SendCommand("IVR", text, false));
    EXPECT_TRUE(sawBusy);
    EXPECT_FALSE(nestedResult);
    EXPECT_FALSE(link.busy());
    EXPECT_EQ(text, "OK");
    EXPECT_TRUE(op.messages.empty());
}

// The interface sheet can be confirmed from a window message dispatched
// during a program upload; closing the port under the waiting transaction
// would pull its line away. The port is left alone until the transaction ends.
TEST_F(ControllerLinkTest, PortIsNotSwitchedUnderARunningTransaction) {
    link.bulkSend = true;
    FakeTransport* const original = line;
    bool toggled = true;
    op.onPump = [&] {
        // Acts only while a transaction is running.
        if (!link.busy())
            return;
        // Refused: TogglePort returns false and lastOpenError gives a reason, while the line, port
        // name and parameters stay as SetUp left them.
        toggled = link.TogglePort("/dev/ttyUSB1", "9600, n, 8, 1");
        op.onPump = nullptr;
    };
    reply({{1ms, qraReply("O")}});
    std::string text;
    ASSERT_TRUE(link.SendCommand(std::string(40, 'P'), text, true));
    EXPECT_FALSE(toggled);
    EXPECT_FALSE(link.lastOpenError().empty());
    EXPECT_EQ(text, "O");
    EXPECT_TRUE(link.portOpen);
    EXPECT_EQ(line, original); // never closed and reopened
    EXPECT_EQ(link.portName, "/dev/ttyUSB0");
    EXPECT_EQ(link.portParams, "115200, n, 8, 1");
}

// The type command can run from a message dispatched during the wait; the
// reply still ends and is cut as the command was framed.
TEST_F(ControllerLinkTest, ReplyIsReadWithTheFramingTheCommandWentOutWith) {
    link.pumpWhileWaiting = true;
    // Type and checksum change while the reply is awaited. The expected text shows the reply is
    // still ended and cut as a QraWra reply without checksum.
    op.onPump = [this] {
        link.controllerType = ControllerType::Vkl;
        link.checksumOn = true;
    };
    reply({{20ms, "\x02\x06V2.1"}, {20ms, "0\x03\r\n"}});
    std::string text;
    ASSERT_TRUE(link.SendCommand("IVR", text, false));
    EXPECT_EQ(text, "V2.10");
    EXPECT_EQ(link.lastStatus, 0x06);
}

TEST_F(ControllerLinkTest, MainWindowGoneEndsSilently) {
    // With the window gone, the link fails with WindowGone and shows nothing even though a message
    // was asked for.
    op.alive = false;
    reply({{1ms, qraReply("x")}});
    std::string text;
    EXPECT_FALSE(link.SendCommand("IVR", text, true));
    EXPECT_EQ(link.lastFailure(), LinkFailure::WindowGone);
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(ControllerLinkTest, PurgeFailureFailsWithoutWriting) {
    // A failed purge stops the command before anything is written.
    line->failPurge = true;
    std::string text;
    EXPECT_FALSE(link.SendCommand("IVR", text, true));
    EXPECT_EQ(link.lastFailure(), LinkFailure::PurgeFailed);
    EXPECT_TRUE(line->writes.empty());
}

TEST_F(ControllerLinkTest, RunawayReplyIsCutOffInsteadOfEatingMemory) {
    // Twenty 1 MiB chunks of 'x' never contain the end of a reply. The link fails with
    // ReplyTooLong and leaves no progress bar active.
    const std::string mebibyte(1u << 20, 'x');
    std::vector<FakeTransport::Chunk> flood;
    for (int i = 0; i < 20; ++i)
        flood.push_back({1ms, mebibyte});
    reply(flood);
    std::string text;
    EXPECT_FALSE(link.SendCommand("J", text, false));
    EXPECT_EQ(link.lastFailure(), LinkFailure::ReplyTooLong);
    EXPECT_FALSE(op.progressActive());
}

TEST_F(ControllerLinkTest, LostLineClosesThePortAndSaysSo) {
    // Losing the line closes the port, and the single message names the port, here the fake's
    // /dev/fake0.
    line->loseLine = true;
    std::string text;
    EXPECT_FALSE(link.SendCommand("IVR", text, false));
    EXPECT_EQ(link.lastFailure(), LinkFailure::ConnectionLost);
    EXPECT_FALSE(link.portOpen);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].text.find("/dev/fake0"), std::string::npos);
}

TEST_F(ControllerLinkTest, ChecksumFramesAndReplyOverhead) {
    link.checksumOn = true;
    // The reply's ":11" tail is dropped from the text while checksums are on.
    reply({{1ms, "\x02\x06" "QRA:11\x03\r\n"}});
    std::string text;
    ASSERT_TRUE(link.SendCommand("IVR", text, false));
    EXPECT_EQ(line->written(), BuildFrame("IVR", ControllerType::QraWra, "0", true));
    EXPECT_EQ(text, "QRA");
}

TEST_F(ControllerLinkTest, EthernetModeWithoutConnection) {
    // In DirectEthernet mode without a connection, "Not Connected" is shown only when the caller
    // asks for messages.
    link.mode = ConnectionMode::DirectEthernet;
    std::string text;
    EXPECT_FALSE(link.SendCommand("IVR", text, true));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Not Connected"});
    op.messages.clear();
    EXPECT_FALSE(link.SendCommand("IVR", text, false));
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(ControllerLinkTest, FirmwareLoaderOperations) {
    // SendRaw: unframed, waits for ACK or ETX.
    reply({{1ms, "ready"}, {1ms, "\x06"}});
    EXPECT_TRUE(link.SendRaw(":10000000", false));
    EXPECT_EQ(line->writes.back(), ":10000000");

    // SendFramedBoot: always checksummed, whole received text handed back.
    reply({{1ms, "\x02\x06" "BOOT\x03"}});
    std::string boot;
    // SendFramedBoot uses a checksummed frame although checksumOn is off, and hands back the reply
    // bytes as received, control bytes included.
    ASSERT_TRUE(link.SendFramedBoot("IVR", boot));
    EXPECT_EQ(line->writes.back(), BuildFrame("IVR", ControllerType::QraWra, "0", true));
    EXPECT_EQ(boot, "\x02\x06" "BOOT\x03");

    // SendBytes: raw bytes, collects until the end character appears anywhere.
    const char block[4] = {'\x01', '\0', '\x7f', '\x02'};
    reply({{1ms, "ok#more"}});
    std::string got;
    // The length is given explicitly because the block holds a NUL. The whole chunk comes back,
    // with the bytes after the end character.
    ASSERT_TRUE(link.SendBytes(block, got, '#', false, sizeof block));
    EXPECT_EQ(line->writes.back(), std::string(block, 4));
    EXPECT_EQ(got, "ok#more");

    // No answer: time-out without a message.
    EXPECT_FALSE(link.SendRaw("x", false));
    EXPECT_TRUE(link.timedOut);
    EXPECT_TRUE(op.messages.empty());
    // noWait returns after the first look.
    EXPECT_TRUE(link.SendRaw("x", true));
}

} // namespace

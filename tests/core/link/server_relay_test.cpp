/*
 * Tests the server relay. It takes a command from a network client, frames it for the local serial
 * controller line, and sends the controller's reply back as a frame without checksum characters.
 * An upload started by SEND is collected over several receives and forwarded whole once its end
 * mark arrives. The fixture opens the link through a fake transport on a manual clock, records
 * what goes to the client and to the log, and scripts the controller's replies.
 */
#include "app/string_table.h"
#include "fake_transport.h"
#include "link/command_frame.h"
#include "link/controller_link.h"
#include "link/server_relay.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;
using namespace std::chrono_literals;

namespace {

const std::string kAckFrame = "\x02\x06\x03\r\n";

// The server side: a serial link to a scripted controller, and what the
// relay sends back to its client.
class ServerRelayTest : public testing::Test {
protected:
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        // The opener hands the link a fake transport and keeps a raw pointer to it, so tests can
        // script replies and read what was written; the link holds the transport itself.
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            auto t = std::make_unique<FakeTransport>(clock);
            controller = t.get();
            return t;
        });
        link.controllerType = ControllerType::QraWra;
        link.addressPrefix = "0";
        link.checksumOn = true;
        // Opening the port here means controller already points at the fake transport when each
        // test body starts.
        ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    }

    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    FakeTransport* controller = nullptr;
    std::vector<std::string> toClient;
    std::vector<std::string> log;
    // The client sink always reports success, so these tests never see a failed send to the
    // client.
    ServerRelay relay{link,
                      [this](std::string_view bytes) {
                          toClient.emplace_back(bytes);
                          return true;
                      },
                      [this](const std::string& line) { log.push_back(line); }};
};

TEST_F(ServerRelayTest, ForwardsACommandFramedForTheLocalLine) {
    controller->replies.push_back({{2ms, "\x02\x06QRA V2abc\x03\r\n"}});
    EXPECT_EQ(relay.received("IVR"), ServerRelay::Outcome::Answered);
    // The command goes out framed with the link's type, the address prefix "0" and a checksum,
    // exactly as BuildFrame makes it.
    EXPECT_EQ(controller->written(), BuildFrame("IVR", ControllerType::QraWra, "0", true));
    // The checksum characters of the local reply are cut; the frame back has none.
    EXPECT_EQ(toClient, std::vector<std::string>{"\x02\x06QRA V2\x03\r\n"});
}

TEST_F(ServerRelayTest, UploadIsCollectedAndForwardedWhole) {
    const std::string block = std::string("\x06\x17") + "PROG1   " + std::string(64, 'L') + "\x04";
    const std::string sent = block + "\x03\r\n";
    ASSERT_EQ(relay.received("SEND"), ServerRelay::Outcome::Collecting);
    // The upload arrives in pieces of 30 bytes, 40 bytes and the rest. The relay keeps collecting
    // until the text ends with the trailing "\x03\r\n".
    ASSERT_EQ(relay.received(sent.substr(0, 30)), ServerRelay::Outcome::Collecting);
    ASSERT_EQ(relay.received(sent.substr(30, 40)), ServerRelay::Outcome::Collecting);
    controller->replies.push_back({{2ms, "\x02\x06" "abc\x03\r\n"}});
    EXPECT_EQ(relay.received(sent.substr(70)), ServerRelay::Outcome::Answered);

    // The controller gets the frame it would get over its own line.
    EXPECT_EQ(controller->written(), BuildFrame(block, ControllerType::QraWra, "0", true));
    const std::size_t frameSize = BuildFrame(block, ControllerType::QraWra, "0", true).size();
    // The frame goes out in 32-byte pieces, rounded up, plus one empty piece to close, and each
    // piece yields an "OK" to the client. A 100-byte frame, for example, gives (100 + 31) / 32 = 4
    // pieces plus 1, so 5. These come after an ack frame and two further "OK" entries, and before
    // a final ack frame.
    const std::size_t localPieces = (frameSize + 31) / 32 + 1; // and the closing empty piece
    std::vector<std::string> expected = {kAckFrame, "OK", "OK"};
    expected.insert(expected.end(), localPieces, "OK");
    expected.push_back(kAckFrame);
    EXPECT_EQ(toClient, expected);
    // The bulk send flag is cleared once the upload is done.
    EXPECT_FALSE(link.bulkSend);
}

TEST_F(ServerRelayTest, UploadWhoseEndMarkComesLaterWaitsForIt) {
    relay.received("SEND");
    EXPECT_EQ(relay.received("\x06\x17NAME    \x04"), ServerRelay::Outcome::Collecting);
    // A 0x04 byte inside the text is not enough: nothing is written until the closing "\x03\r\n"
    // arrives in a later receive.
    EXPECT_TRUE(controller->writes.empty());
    controller->replies.push_back({{2ms, kAckFrame}});
    EXPECT_EQ(relay.received("\x03\r\n"), ServerRelay::Outcome::Answered);
    EXPECT_EQ(controller->written(),
              BuildFrame("\x06\x17NAME    \x04", ControllerType::QraWra, "0", true));
}

TEST_F(ServerRelayTest, HalfCollectedUploadIsDiscardedWhenTheClientGoes) {
    relay.received("SEND");
    relay.received("\x06\x17NAME    LINE");
    // reset drops the half-collected upload, so the next text is handled as a plain command.
    relay.reset();
    EXPECT_FALSE(relay.collecting());
    controller->replies.push_back({{2ms, kAckFrame}});
    EXPECT_EQ(relay.received("IVR"), ServerRelay::Outcome::Answered);
    EXPECT_EQ(controller->written(), BuildFrame("IVR", ControllerType::QraWra, "0", true));
}

TEST_F(ServerRelayTest, LocalTimeoutSendsNoReply) {
    // With no reply scripted, the local read times out after 300 ms. The client gets nothing, and
    // the operator is shown no message.
    link.timeoutMs = 300;
    EXPECT_EQ(relay.received("IVR"), ServerRelay::Outcome::NoReply);
    EXPECT_TRUE(toClient.empty());
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(ServerRelayTest, GarbageIsNeverForwarded) {
    const std::string withNul("IV\0R", 4);
    EXPECT_EQ(relay.received(withNul), ServerRelay::Outcome::Garbage);
    // A NUL byte, or a length one past its limit, marks input as garbage. Commands and upload text
    // during collection each have their own limit, and nothing of either reaches the controller.
    EXPECT_EQ(relay.received(std::string(ServerRelay::kMaxCommandBytes + 1, 'A')),
              ServerRelay::Outcome::Garbage);
    relay.received("SEND");
    EXPECT_EQ(relay.received(withNul), ServerRelay::Outcome::Garbage);
    EXPECT_EQ(relay.received(std::string(ServerRelay::kMaxUploadBytes + 1, 'A')),
              ServerRelay::Outcome::Garbage);
    EXPECT_TRUE(controller->writes.empty());
}

TEST(ServerReplyFrame, EndsAsTheTypeDemands) {
    // QraWra replies end with "\x03\r\n" and Vkl replies with "\x03" only. For PrqAlpha the text
    // is dropped and only two bytes remain.
    EXPECT_EQ(ServerRelay::replyFrame(0x06, "T", ControllerType::QraWra), "\x02\x06T\x03\r\n");
    EXPECT_EQ(ServerRelay::replyFrame(0x15, "T", ControllerType::Vkl), "\x02\x15T\x03");
    EXPECT_EQ(ServerRelay::replyFrame(0x06, "T", ControllerType::PrqAlpha), "\x02\x06");
}

TEST(ServerLogText, HidesPasswordsAndShowsControlBytes) {
    // After a PA or PS prefix the rest becomes eight asterisks whatever its length ("secret" is
    // six, "new" is three). Control bytes are shown as hex in angle brackets.
    EXPECT_EQ(ServerRelay::logText("PAsecret"), "PA********");
    EXPECT_EQ(ServerRelay::logText("PSnew"), "PS********");
    EXPECT_EQ(ServerRelay::logText("\x17NAME\r"), "<17>NAME<0D>");
}

} // namespace

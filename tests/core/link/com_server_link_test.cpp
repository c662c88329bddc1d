/*
 * Exercises ControllerLink in ComServer mode against a FakeTransport set as its network transport.
 * A ManualClock supplies time and a ScriptedOperator records messages and progress calls. The
 * tests check that commands go out as bare text and that the server's reply frame is cut without a
 * checksum. They also cover how a bulk upload is split and reported, and what happens for PrqAlpha
 * or a server that closes. A parameterized table checks how ConnectError turns errno values into
 * codes and operator texts.
 */
#include "app/string_ids.h"
#include "app/string_ids_net.h"
#include "app/string_table.h"
#include "fake_transport.h"
#include "link/connect_error.h"
#include "link/controller_link.h"
#include "scripted_operator.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;
using namespace std::chrono_literals;

namespace {

// The link in ComServer mode, talking to a scripted server.
class ComServerLinkTest : public testing::Test {
protected:
    void SetUp() override {
        // English is set first because several tests compare message texts word for word.
        StringTable::instance().setLanguage(Language::English);
        auto transport = std::make_unique<FakeTransport>(clock);
        // A non-owning pointer taken before the transport moves into the link, so tests can script
        // replies and read what was written.
        server = transport.get();
        link.setNetworkTransport(std::move(transport));
        link.mode = ConnectionMode::ComServer;
        // connected is set by hand so SendCommand uses the transport instead of reporting no
        // connection.
        link.connected = true;
        link.controllerType = ControllerType::QraWra;
        link.addressPrefix = "0";
    }

    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    FakeTransport* server = nullptr;
};

TEST_F(ComServerLinkTest, SendsBareTextAndReadsAnUncheckedReplyFrame) {
    link.checksumOn = true; // the server frames for its own line; its reply never has one
    // Each chunk is a delay and the bytes that arrive after it. This reply frame has no checksum
    // part even though checksumOn is set.
    server->replies.push_back({{2ms, "\x02\x06QRA V2\x03\r\n"}});
    std::string text;
    ASSERT_TRUE(link.SendCommand("IVR", text, true));
    EXPECT_EQ(server->written(), "IVR");
    EXPECT_EQ(text, "QRA V2");
    EXPECT_EQ(link.lastStatus, 0x06);
    EXPECT_EQ(server->purges, 1);
}

TEST_F(ComServerLinkTest, VklReplyCompletesOnEtx) {
    link.controllerType = ControllerType::Vkl;
    // Only the ETX in the second chunk ends the Vkl reply. Status 0x15 still counts as a completed
    // transaction, and no progress is shown for it.
    server->replies.push_back({{2ms, "\x02\x15" "ab"}, {3ms, "c\x03"}});
    std::string text;
    ASSERT_TRUE(link.SendCommand("1P3R", text, false));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(link.lastStatus, 0x15);
    EXPECT_TRUE(op.progress.empty());
}

TEST_F(ComServerLinkTest, UploadGoesOutIn512PiecesAndServerOksMoveTheBar) {
    // 1100 bytes plus the three trailing bytes make 1103, which is written as 512 + 512 + 79.
    const std::string block(1100, 'x');
    // The last "OK" arrives in one chunk with the reply frame.
    server->replies.push_back({{2ms, "OK"}, {2ms, "OKOK\x02\x06\x03\r\n"}});
    link.bulkSend = true;
    std::string text = "unchanged";
    ASSERT_TRUE(link.SendCommand(block, text, false));
    ASSERT_EQ(server->writes.size(), 3u);
    EXPECT_EQ(server->writes[0].size(), 512u);
    EXPECT_EQ(server->writes[1].size(), 512u);
    EXPECT_EQ(server->writes[2].size(), 79u);
    EXPECT_EQ(server->written(), block + "\x03\r\n");
    EXPECT_EQ(text, "");
    EXPECT_EQ(link.lastStatus, 0x06);
    // Three positions come while the pieces are written. Three more come as the three "OK"s
    // arrive, restarting at 0 in steps of 32, even though the last "OK" shares a chunk with the
    // reply frame.
    const std::vector<std::string> expected = {
        "begin " + std::to_string(sid::SendingPrograms) + " 1 1100",
        "pos 0", "pos 512", "pos 1024", // pieces written
        "pos 0", "pos 32", "pos 64",    // the server's "OK"s
        "end"};
    EXPECT_EQ(op.progress, expected);
}

TEST_F(ComServerLinkTest, SendBeforeAnUploadShowsNoProgress) {
    // With bulkSend set, a short command still goes out without any progress calls.
    server->replies.push_back({{1ms, "\x02\x06\x03\r\n"}});
    link.bulkSend = true;
    std::string text;
    ASSERT_TRUE(link.SendCommand("SEND", text, false));
    EXPECT_TRUE(op.progress.empty());
}

TEST_F(ComServerLinkTest, PrqAlphaIsRefusedWithAMessage) {
    link.controllerType = ControllerType::PrqAlpha;
    std::string text;
    EXPECT_FALSE(link.SendCommand("IVR", text, false));
    EXPECT_EQ(link.lastFailure(), LinkFailure::Unsupported);
    EXPECT_TRUE(server->writes.empty());
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{tr(sid::ComServerNoPrqAlpha)});
}

TEST_F(ComServerLinkTest, ServerClosingClearsConnectedAtOnce) {
    server->loseLine = true;
    std::string text;
    EXPECT_FALSE(link.SendCommand("IVR", text, false));
    EXPECT_EQ(link.lastFailure(), LinkFailure::ConnectionLost);
    EXPECT_FALSE(link.connected);
    // The link drops the transport once the server closes. A second SendCommand then reports "Not
    // Connected" at once instead of waiting for a reply.
    EXPECT_EQ(link.networkTransport(), nullptr);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].text.find("Connection to /dev/fake0 lost"), std::string::npos);
    // Afterwards the link says it is not connected instead of waiting.
    EXPECT_FALSE(link.SendCommand("IVR", text, true));
    EXPECT_EQ(op.messages.back().text, "Not Connected");
}

struct ErrnoCase {
    int err;
    int code;
    const char* text;
};

class ConnectErrorTexts : public testing::TestWithParam<ErrnoCase> {};

// Each row checks two steps: the errno-to-code mapping and the text for that code. The texts are
// compared exactly, with the trailing space and newline. A code without its own wording gets the
// generic "OnConnect error: <code>" form.
TEST_P(ConnectErrorTexts, MapErrnoToTheOperatorsText) {
    const ErrnoCase& c = GetParam();
    EXPECT_EQ(ConnectError::codeFromErrno(c.err), c.code);
    EXPECT_EQ(ConnectError::text(c.code, false), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConnectErrorTexts,
    testing::Values(
        ErrnoCase{ECONNREFUSED, 10061, "The attempt to connect was forcefully rejected.\n"},
        ErrnoCase{ETIMEDOUT, 10060,
                  "The attempt to connect timed out without establishing a connection. \n"},
        ErrnoCase{ENETUNREACH, 10051,
                  "The network cannot be reached from this host at this time.\n"},
        ErrnoCase{EADDRINUSE, 10048, "The specified address is already in use.\n"},
        ErrnoCase{EHOSTUNREACH, 10065, "OnConnect error: 10065"}));

// The second argument picks between two wordings for the same code, and each wording is checked
// exactly.
TEST(ConnectErrorText, DirectPageKeepsItsOwnWordingFor10049) {
    EXPECT_EQ(ConnectError::text(10049, true),
              "The specified address is n ot available from the local machine.\n");
    EXPECT_EQ(ConnectError::text(10049, false),
              "The specified address is not available from the local machine.\n");
}

} // namespace

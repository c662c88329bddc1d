/*
 * Checks how direct mode sends a typed command over the link and turns the reply into a log line,
 * and how it keeps and walks its command history. SetUp opens the port on a bus controller
 * simulation, so each TEST_F starts with a live link whose `heard` list records exactly what
 * reached the controller. The recall test needs no open port and builds its own link.
 */
#include "../link/bus_controller.h"
#include "app/string_table.h"
#include "live/direct_mode.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;

namespace {

class DirectModeTest : public testing::Test {
protected:
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        link.controllerType = ControllerType::QraWra;
        link.addressPrefix = "0";
        controller.attach(link, clock);
        ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    }

    ManualClock clock;
    ScriptedOperator op;
    // Members are built in declaration order: op and clock must stay above link, and link above
    // direct, which is given the link.
    ControllerLink link{op, clock};
    BusController controller;
    DirectMode direct{link};
};

TEST_F(DirectModeTest, UpperCaseChoiceChangesOnlyWhatIsSent) {
    controller.replies["1P12R"] = "400";
    direct.remember("1p12r");
    // With true the text is upper-cased before sending, so "1P12R" matches the reply table. With
    // false the lower-case text goes out as typed, finds no reply and logs an empty answer.
    EXPECT_EQ(direct.send("1p12r", true), "<ACK> 400\r\n");
    EXPECT_EQ(direct.send("1p12r", false), "<ACK> \r\n");
    EXPECT_EQ(controller.heard, (std::vector<std::string>{"1P12R", "1p12r"}));
    EXPECT_EQ(direct.history(), std::vector<std::string>{"1p12r"});
}

TEST_F(DirectModeTest, NakLogsWithoutReplyAndFailureLogsNothing) {
    // A bus that wants a checksum answers NAK, and that is still logged. An absent controller
    // gives no log line, only the timeout message.
    controller.requireChecksum = true;
    EXPECT_EQ(direct.send("IVR", true), "<NAK>\r\n");
    controller.present = false;
    EXPECT_EQ(direct.send("IVR", true), std::nullopt);
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Interface TIMEOUT!"});
}

// Enter pressed while a poll waits for its reply: the command is not sent,
// and the log says so.
TEST_F(DirectModeTest, CommandTypedDuringAnotherTransactionIsLoggedAsNotSent) {
    const std::string upload(40, 'P'); // sent in pieces, messages run between them
    std::optional<std::string> logged;
    link.bulkSend = true;
    // onPump runs while the link lets messages run between upload pieces; busy() and the `logged`
    // check make the attempt happen once, in mid-transaction.
    op.onPump = [&] {
        if (link.busy() && !logged)
            logged = direct.send("1P12R", true);
    };
    std::string reply;
    ASSERT_TRUE(link.SendCommand(upload, reply, true));
    ASSERT_TRUE(logged.has_value()) << "the link let no messages run while it sent";
    EXPECT_EQ(*logged, "Not sent: the controller is still answering another command.\r\n");
    EXPECT_EQ(controller.heard.size(), 1u) << "only the upload reached the controller";
}

TEST_F(DirectModeTest, HistoryKeepsTwentyOneNewestFirst) {
    for (int i = 1; i <= 25; ++i)
        direct.remember("cmd" + std::to_string(i));
    // 25 remembered, newest first and capped at 21, leaves cmd25 down to cmd5.
    ASSERT_EQ(direct.history().size(), 21u);
    EXPECT_EQ(direct.history().front(), "cmd25");
    EXPECT_EQ(direct.history().back(), "cmd5");
    direct.remember("cmd25");
    EXPECT_EQ(direct.history()[0], direct.history()[1]); // duplicates stay
}

} // namespace

namespace {

// Up and Down walk the history as in a shell, while the list stays newest first.
TEST(DirectModeRecall, UpGoesBackDownComesForwardToTheDraft) {
    ScriptedOperator op;
    ControllerLink link(op);
    DirectMode direct(link);
    EXPECT_EQ(direct.recallOlder("x"), std::nullopt); // nothing sent yet
    for (const char* command : {"IVR", "IAR", "XP"})
        direct.remember(command);
    EXPECT_EQ(direct.history(), (std::vector<std::string>{"XP", "IAR", "IVR"}));

    // The first step back keeps the draft "1p1", so the forward walk can end on it.
    EXPECT_EQ(direct.recallOlder("1p1"), "XP");
    EXPECT_EQ(direct.recallOlder("XP"), "IAR");
    EXPECT_EQ(direct.recallOlder("IAR"), "IVR");
    EXPECT_EQ(direct.recallOlder("IVR"), std::nullopt); // the oldest stays
    EXPECT_EQ(direct.recallNewer(), "IAR");
    EXPECT_EQ(direct.recallNewer(), "XP");
    EXPECT_EQ(direct.recallNewer(), "1p1"); // what was being typed
    EXPECT_EQ(direct.recallNewer(), std::nullopt);

    // Sending starts the next walk at the newest command again.
    EXPECT_EQ(direct.recallOlder(""), "XP");
    direct.remember("SB");
    // Remembering a command restarts the walk, so the next step back gives the new newest entry
    // rather than going on from XP.
    EXPECT_EQ(direct.recallOlder(""), "SB");
}

} // namespace

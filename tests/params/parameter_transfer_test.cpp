/*
 * Tests ParameterTransfer against an in-process simulated controller. Sends come from the active
 * editor or a chosen .apa file; reads fill a new document or a caller's list. Each test checks the
 * failure paths (a refused value, a time-out, a closed port, a cancelled dialog, a closed main
 * window) through the commands the controller logged, the operator's messages and progress
 * records, and the transfer-running flag, which must be cleared on every exit.
 */
#include "app/string_ids.h"
#include "app/string_table.h"
#include "transfer/parameter_transfer.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

using test::SimulatedLine;
using test::TempDir;

// An .apa text with `values` and `blocks` one-line description blocks.
std::string apaText(const std::vector<std::string>& values, int blocks) {
    // Values come first, one per CR LF line, then one block per parameter: a "$i,1" line and one
    // text line. For values {"1","2"} and 1 block, the text is "1\r\n2\r\n$1,1\r\nparameter
    // 1\r\n".
    std::string text;
    for (const auto& v : values)
        text += v + "\r\n";
    for (int i = 1; i <= blocks; ++i)
        text += "$" + std::to_string(i) + ",1\r\nparameter " + std::to_string(i) + "\r\n";
    return text;
}

// Produces the strings offset+1 up to offset+count; numbered(3, 10) gives "11", "12", "13".
std::vector<std::string> numbered(int count, int offset = 0) {
    std::vector<std::string> values;
    for (int i = 1; i <= count; ++i)
        values.push_back(std::to_string(offset + i));
    return values;
}

// With 49 parameters per axis and two axes, value i goes to 1P1 to 1P49 for i up to 49, then to
// 2P1 to 2P49. SA follows as the 99th command.
TEST(TransmitParameters, VklTwoAxesSends98CommandsThenSA) {
    SimulatedLine line(ControllerType::Vkl, 2);
    ParameterTransfer transfer(line.ctx);
    line.editParameters(numbered(98), 49);
    ASSERT_TRUE(transfer.TransmitParameters());

    const auto sent = line.commands();
    ASSERT_EQ(sent.size(), 99u);
    EXPECT_EQ(sent[0], "1P1S1");
    EXPECT_EQ(sent[48], "1P49S49");
    EXPECT_EQ(sent[49], "2P1S50");
    EXPECT_EQ(sent[97], "2P49S98");
    EXPECT_EQ(sent[98], "SA");
    EXPECT_EQ(line.memory.parameter(2, 49), "98");
    EXPECT_EQ(line.op.messageTexts(), std::vector<std::string>{tr(sid::AllParametersTransmitted)});
    // The progress range ends at 98, the parameter count, although 99 commands are sent.
    EXPECT_EQ(line.op.progress.front(), "begin 10022 1 98");
    EXPECT_EQ(line.op.progress.back(), "end");
    EXPECT_EQ(line.op.lastStatus(StatusPane::Message), tr(sid::Ready));
    EXPECT_FALSE(line.state.transferRunning);
}

// The file holds 90 values and 45 blocks, not the 49 per axis that a Vkl set has, so the operator
// is asked once. No sends nothing. Yes sends the file's own 45 per axis, so command 46 is 2P1S46,
// and SA ends the 91 commands.
TEST(TransmitParameters, QraFileWhileVklIsSelectedAsksAndSendsWithItsOwnCount) {
    TempDir dir;
    const auto file = dir.file("qra.apa", apaText(numbered(90), 45));
    // Each answer gets a fresh line, so commands and questions from the No run do not carry into
    // the Yes run.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SimulatedLine line(ControllerType::Vkl, 2);
        line.op.files.push_back(file);
        line.op.answers.push_back(answer);
        ParameterTransfer transfer(line.ctx);
        const bool sent = transfer.TransmitParameters();
        ASSERT_EQ(line.op.questions.size(), 1u);
        EXPECT_EQ(line.op.questions[0].text, tr(sid::ParameterCountQuestion));
        EXPECT_FALSE(line.state.transferRunning);
        if (answer == Answer::No) {
            EXPECT_FALSE(sent);
            EXPECT_TRUE(line.commands().empty());
            continue;
        }
        EXPECT_TRUE(sent);
        ASSERT_EQ(line.commands().size(), 91u);
        EXPECT_EQ(line.commands()[45], "2P1S46");
        EXPECT_EQ(line.commands().back(), "SA");
    }
}

// PrqAlpha with one axis takes 17 parameters and gets no closing SA, so there is exactly one
// command per value.
TEST(TransmitParameters, PrqAlphaSendsNoSA) {
    SimulatedLine line(ControllerType::PrqAlpha, 1);
    ParameterTransfer transfer(line.ctx);
    line.editParameters(numbered(17), 17);
    ASSERT_TRUE(transfer.TransmitParameters());
    EXPECT_EQ(line.commands().size(), 17u);
    EXPECT_EQ(line.op.messageTexts(), std::vector<std::string>{tr(sid::AllParametersTransmitted)});
}

// Values without any $ description block are refused before anything is sent, and the message
// contains the file's path.
TEST(TransmitParameters, RefusesAFileWithoutDescriptions) {
    TempDir dir;
    const auto file = dir.file("plain.apa", "1\r\n2\r\n");
    SimulatedLine line(ControllerType::Vkl, 1);
    line.op.files.push_back(file);
    ParameterTransfer transfer(line.ctx);
    EXPECT_FALSE(transfer.TransmitParameters());
    ASSERT_EQ(line.op.messages.size(), 1u);
    EXPECT_NE(line.op.messages[0].text.find(file.string()), std::string::npos);
    EXPECT_TRUE(line.commands().empty());
    EXPECT_FALSE(line.state.transferRunning);
}

// With no editor and no queued file, the open dialog comes back cancelled, which returns false
// without a message. The closed port is reported even though an editor holds 49 values, so the
// port check precedes every send.
TEST(TransmitParameters, CancelledDialogAndClosedPortSendNothing) {
    SimulatedLine cancelled(ControllerType::Vkl, 1);
    ParameterTransfer a(cancelled.ctx);
    EXPECT_FALSE(a.TransmitParameters());
    EXPECT_TRUE(cancelled.op.messages.empty());

    SimulatedLine closed(ControllerType::Vkl, 1);
    // TogglePort closes the port that the fixture opened in its constructor.
    closed.link.TogglePort("memory", "");
    ParameterTransfer b(closed.ctx);
    closed.editParameters(numbered(49), 49);
    EXPECT_FALSE(b.TransmitParameters());
    EXPECT_EQ(closed.op.messageTexts(), std::vector<std::string>{tr(sid::InterfaceNotOpen)});
    for (auto* line : {&cancelled, &closed}) {
        EXPECT_TRUE(line->commands().empty());
        EXPECT_FALSE(line->state.transferRunning);
    }
}

// The bus falls silent once 10 commands are logged. The 11th command goes out, its wait for a
// reply runs the manual clock to a time-out, and neither SA nor the success message follows.
TEST(TransmitParameters, TimeOutStopsWithoutSAAndClearsTheState) {
    SimulatedLine line(ControllerType::QraWra, 1);
    line.stopAnsweringAfter(10);
    ParameterTransfer transfer(line.ctx);
    line.editParameters(numbered(45), 45);
    EXPECT_FALSE(transfer.TransmitParameters());
    EXPECT_EQ(line.commands().size(), 11u);
    EXPECT_FALSE(line.op.progressActive());
    EXPECT_FALSE(line.state.transferRunning);
    for (const auto& text : line.op.messageTexts())
        EXPECT_NE(text, tr(sid::AllParametersTransmitted));
}

// The controller refuses parameter 3 of axis 1 (a value it does not take,
// or a read it does not answer): the rest of the set is still written and
// stored, but the operator is told which, and no empty value is received.
TEST(ParameterTransfers, RefusedParameterIsReportedNotDone) {
    SimulatedLine line(ControllerType::PrqAlpha, 1);
    // NAKs every command starting with 1P3, both the write 1P3S3 and the later read 1P3R; all
    // other commands reach the memory.
    line.bus.commands().addInterceptor([](const sim::SimCommand& cmd) -> std::optional<sim::SimReply> {
        if (cmd.text.starts_with("1P3"))
            return sim::SimReply::nak();
        return std::nullopt;
    });
    ParameterTransfer transfer(line.ctx);
    line.editParameters(numbered(17), 17);
    // A refused write does not stop the set: all 17 commands go out and parameter 17 is stored.
    // The one message is ValuesRefused filled with "1", "17" and the refused command's prefix.
    EXPECT_FALSE(transfer.TransmitParameters());
    EXPECT_EQ(line.commands().size(), 17u);
    EXPECT_EQ(line.memory.parameter(1, 17), "17");
    EXPECT_EQ(line.op.messageTexts(),
              std::vector<std::string>{formatText(tr(sid::ValuesRefused), {"1", "17", "1P3"})});
    EXPECT_FALSE(line.state.transferRunning);

    line.op.messages.clear();
    int documents = 0;
    line.ctx.hooks.openReceivedParameters = [&] { ++documents; };
    // A refused read ends the receive: no document hook runs, parametersReceived stays false, and
    // the message names the command 1P3R.
    EXPECT_FALSE(transfer.ReceiveParameters());
    EXPECT_EQ(documents, 0);
    EXPECT_FALSE(line.state.parametersReceived);
    EXPECT_EQ(line.op.messageTexts(),
              std::vector<std::string>{formatText(tr(sid::ReadRefused), {"1P3R"})});
    EXPECT_FALSE(line.state.transferRunning);
    EXPECT_FALSE(line.op.progressActive());
}

// The reply to S gives the axis count, here 3, so one status command and 3 × 45 reads follow.
// Values are stored in axis order, which puts parameter 45 of axis 3 last.
TEST(ReceiveParameters, StatusThreeReadsThreeAxes) {
    SimulatedLine line(ControllerType::QraWra, 3);
    line.memory.setParameter(3, 45, "last");
    int documents = 0;
    // The document hook runs while parametersReceived and transferRunning are both still true;
    // transferRunning is cleared only after the hook returns.
    line.ctx.hooks.openReceivedParameters = [&] {
        ++documents;
        EXPECT_TRUE(line.state.parametersReceived);
        EXPECT_TRUE(line.state.transferRunning);
    };
    ParameterTransfer transfer(line.ctx);
    // A normal receive clears the transfer name, unlike DocumentWithoutMessage below.
    line.state.transferName = "old";
    ASSERT_TRUE(transfer.ReceiveParameters());
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(line.commands().front(), "S");
    EXPECT_EQ(line.commands().size(), 1u + 3 * 45);
    EXPECT_EQ(line.commands()[1], "1P1R");
    EXPECT_EQ(line.commands().back(), "3P45R");
    ASSERT_EQ(line.state.receivedLines.size(), 135u);
    EXPECT_EQ(line.state.receivedLines.back(), "last");
    EXPECT_TRUE(line.state.transferName.empty());
    EXPECT_EQ(line.op.progress.front(), "begin 10023 1 135");
    EXPECT_EQ(line.op.messageTexts(), std::vector<std::string>{tr(sid::AllParametersReceived)});
    EXPECT_FALSE(line.state.transferRunning);
}

TEST(ReceiveParameters, ListModeFillsTheCallersListOnly) {
    SimulatedLine line(ControllerType::PrqAlpha, 2);
    int documents = 0;
    line.ctx.hooks.openReceivedParameters = [&] { ++documents; };
    ParameterTransfer transfer(line.ctx);
    std::vector<std::string> backup{"kept"};
    // List mode appends to the caller's vector and keeps its entry: 1 + 2 × 17 = 35. It sets no
    // flag, opens no document and shows no message.
    ASSERT_TRUE(transfer.ReceiveParameters(ReadMode::List, &backup));
    EXPECT_EQ(documents, 0);
    EXPECT_EQ(backup.size(), 1u + 2 * 17);
    EXPECT_TRUE(line.op.messages.empty());
    EXPECT_FALSE(line.state.parametersReceived);
}

TEST(ReceiveParameters, DocumentWithoutMessageKeepsTheTransferName) {
    SimulatedLine line(ControllerType::PrqAlpha, 1);
    int documents = 0;
    line.ctx.hooks.openReceivedParameters = [&] { ++documents; };
    ParameterTransfer transfer(line.ctx);
    line.state.transferName = "CARD01";
    // Opens the document but shows no message and leaves transferName as it was.
    ASSERT_TRUE(transfer.ReceiveParameters(ReadMode::DocumentWithoutMessage));
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(line.state.transferName, "CARD01");
    EXPECT_TRUE(line.op.messages.empty());
}

TEST(ReceiveParameters, FailureInTheMiddleOpensNoDocumentAndClearsTheState) {
    SimulatedLine line(ControllerType::Vkl, 2);
    // Vkl with two axes needs 1 + 98 commands, so silence after 30 stops the read partway.
    line.stopAnsweringAfter(30);
    int documents = 0;
    line.ctx.hooks.openReceivedParameters = [&] { ++documents; };
    ParameterTransfer transfer(line.ctx);
    EXPECT_FALSE(transfer.ReceiveParameters());
    EXPECT_EQ(documents, 0);
    EXPECT_FALSE(line.state.parametersReceived);
    EXPECT_FALSE(line.op.progressActive());
    EXPECT_FALSE(line.state.transferRunning);
}

TEST(ReceiveParameters, ClosedMainWindowEndsAtOnce) {
    SimulatedLine line(ControllerType::Vkl, 2);
    int documents = 0;
    line.ctx.hooks.openReceivedParameters = [&] { ++documents; };
    ParameterTransfer transfer(line.ctx);
    // op.alive turns false once 5 commands are logged. It is checked at pumps, so a 6th command
    // goes out before the transfer ends, silently and without a document.
    line.op.onPump = [&] { line.op.alive = line.commands().size() < 5; };
    EXPECT_FALSE(transfer.ReceiveParameters());
    EXPECT_EQ(line.commands().size(), 6u);
    EXPECT_EQ(documents, 0);
    EXPECT_TRUE(line.op.messages.empty());
    EXPECT_FALSE(line.state.transferRunning);
}

} // namespace
} // namespace quendal

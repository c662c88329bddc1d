/*
 * Tests RegisterTransfer on the in-process simulated controller. Registers are sent from an .are
 * file or the active editor, the whole bank is read into a new document or a caller's list, and
 * all registers are deleted after a question. The bank is 1000 long for QraWra and Vkl and 200 for
 * PrqAlpha. Failed transfers are checked to leave the transfer flag cleared and the progress bar
 * gone.
 */
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/register_doc.h"
#include "documents/register_view.h"
#include "grid/cell_table.h"
#include "transfer/register_transfer.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

using test::SimulatedLine;
using test::TempDir;

// Register i gets the value -i. A file of 1200 values is cut to the controller's bank of 1000 or
// 200 commands, and the trailing $ block is not sent.
TEST(TransmitRegisters, A1200LineFileSendsOnlyTheBank) {
    TempDir dir;
    std::string text;
    for (int i = 1; i <= 1200; ++i)
        text += "-" + std::to_string(i) + "\r\n";
    text += "$1,1\r\na comment\r\n";
    const auto file = dir.file("big.are", text);
    struct Case {
        ControllerType type;
        std::size_t bank;
    } cases[] = {{ControllerType::QraWra, 1000}, {ControllerType::Vkl, 1000},
                 {ControllerType::PrqAlpha, 200}};
    // Each family gets a fresh line, so the command counts do not add up across cases.
    for (const Case& c : cases) {
        SimulatedLine line(c.type, 1);
        line.op.files.push_back(file);
        RegisterTransfer transfer(line.ctx);
        ASSERT_TRUE(transfer.TransmitRegisters());
        ASSERT_EQ(line.commands().size(), c.bank);
        EXPECT_EQ(line.commands().front(), "R1S-1");
        EXPECT_EQ(line.commands().back(),
                  "R" + std::to_string(c.bank) + "S-" + std::to_string(c.bank));
        EXPECT_EQ(line.op.progress.front(), "begin 10013 1 " + std::to_string(c.bank));
        EXPECT_EQ(line.op.messageTexts(),
                  std::vector<std::string>{tr(sid::AllRegistersTransmitted)});
        EXPECT_FALSE(line.state.transferRunning);
        EXPECT_FALSE(line.op.progressActive());
    }
}

TEST(TransmitRegisters, ActiveEditorValuesAreSentAsTheyStand) {
    SimulatedLine line(ControllerType::Vkl, 1);
    RegisterTransfer transfer(line.ctx);
    // Values go out as written; the empty one becomes a bare R2S with nothing after S.
    line.editRegisters({"12", "", "-500"});
    ASSERT_TRUE(transfer.TransmitRegisters());
    EXPECT_EQ(line.commands(), (std::vector<std::string>{"R1S12", "R2S", "R3S-500"}));
    EXPECT_EQ(line.memory.registerValue(3), "-500");
}

// A line that drops in the middle is no time-out, but the registers after it
// were not written: the operator is not told that all were.
TEST(TransmitRegisters, DroppedLineIsNotReportedAsAllTransmitted) {
    SimulatedLine line(ControllerType::Vkl, 1);
    // With closeAfterFrames = 2 the line closes after two frames. The link reports the port closed
    // rather than a time-out, and the message shown is a failure, not the success text.
    line.bus.setMisbehaviour(sim::SimMisbehaviour{.closeAfterFrames = 2});
    RegisterTransfer transfer(line.ctx);
    line.editRegisters({"1", "2", "3", "4"});
    EXPECT_FALSE(transfer.TransmitRegisters());
    EXPECT_FALSE(line.link.timedOut);
    EXPECT_FALSE(line.link.portOpen);
    EXPECT_FALSE(line.op.messages.empty());
    for (const auto& text : line.op.messageTexts())
        EXPECT_NE(text, tr(sid::AllRegistersTransmitted));
    EXPECT_FALSE(line.state.transferRunning);
    EXPECT_FALSE(line.op.progressActive());
}

TEST(ReceiveRegisters, ReadsTheWholeBankIntoANewDocument) {
    for (auto [type, bank] : {std::pair{ControllerType::Vkl, 1000}, {ControllerType::PrqAlpha, 200}}) {
        SimulatedLine line(type, 1);
        // Writing through memory.handle puts nothing in the bus log, so the counts below are reads
        // only.
        line.memory.handle("R" + std::to_string(bank) + "S77");
        CRegisterDoc doc;
        CellTable grid(1, 3);
        CRegisterView view(doc, grid);
        // The hook opens the view on the received values; the view shows one row per register and
        // marks the document modified.
        line.ctx.hooks.openReceivedRegisters = [&] { view.open(line.state); };
        RegisterTransfer transfer(line.ctx);
        ASSERT_TRUE(transfer.ReceiveRegisters());
        ASSERT_EQ(line.commands().size(), static_cast<std::size_t>(bank));
        EXPECT_EQ(line.commands().front(), "R1R");
        EXPECT_EQ(line.commands().back(), "R" + std::to_string(bank) + "R");
        EXPECT_EQ(view.rowCount(), bank);
        EXPECT_EQ(view.value(bank), "77");
        EXPECT_TRUE(doc.isModified());
        EXPECT_EQ(line.op.messageTexts(), std::vector<std::string>{tr(sid::AllRegistersReceived)});
        EXPECT_FALSE(line.state.transferRunning);
    }
}

TEST(ReceiveRegisters, FailureClearsTheStateAndRemovesTheBar) {
    for (ControllerType type : {ControllerType::QraWra, ControllerType::Vkl, ControllerType::PrqAlpha}) {
        SimulatedLine line(type, 1);
        // Silence after 50 answered commands falls short of every bank size, so each family fails
        // in the middle of the read.
        line.stopAnsweringAfter(50);
        int documents = 0;
        line.ctx.hooks.openReceivedRegisters = [&] { ++documents; };
        RegisterTransfer transfer(line.ctx);
        EXPECT_FALSE(transfer.ReceiveRegisters());
        EXPECT_EQ(documents, 0);
        EXPECT_FALSE(line.state.transferRunning);
        EXPECT_FALSE(line.op.progressActive());
        EXPECT_FALSE(line.state.registersReceived);
    }
}

TEST(ReceiveRegisters, ListModeOpensNoDocument) {
    SimulatedLine line(ControllerType::PrqAlpha, 1);
    int documents = 0;
    line.ctx.hooks.openReceivedRegisters = [&] { ++documents; };
    RegisterTransfer transfer(line.ctx);
    std::vector<std::string> backup;
    // List mode fills the caller's empty vector with all 200 PrqAlpha registers and shows no
    // message.
    ASSERT_TRUE(transfer.ReceiveRegisters(ReadMode::List, &backup));
    EXPECT_EQ(backup.size(), 200u);
    EXPECT_EQ(documents, 0);
    EXPECT_TRUE(line.op.messages.empty());
}

TEST(DeleteAllRegisters, AsksFirstAndSendsQDROnlyOnYes) {
    SimulatedLine line(ControllerType::Vkl, 1);
    line.memory.handle("R5S9");
    RegisterTransfer transfer(line.ctx);
    // The first question is answered No, which sends nothing and returns false. The second, Yes,
    // sends QDR, which sets register 5 back to 0.
    line.op.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(transfer.DeleteAllRegisters());
    EXPECT_TRUE(line.commands().empty());
    EXPECT_EQ(line.op.questions.at(0).text, tr(sid::DeleteAllRegistersQuestion));
    EXPECT_EQ(line.op.questions.at(0).icon, MessageIcon::None);
    EXPECT_TRUE(transfer.DeleteAllRegisters());
    EXPECT_EQ(line.commands(), std::vector<std::string>{"QDR"});
    EXPECT_EQ(line.memory.registerValue(5), "0");
    EXPECT_EQ(line.op.messageTexts(), std::vector<std::string>{tr(sid::AllRegistersDeleted)});
}

} // namespace
} // namespace quendal

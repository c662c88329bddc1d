/*
 * Exercises ProgramTransfer and ProgramManager against an in-process simulated controller. Tests
 * check the programs in the simulated memory, the command texts the simulator received and the
 * operator's messages. TransferTest is parameterised over QRA/WRA, VKL and PRQ-alpha, while
 * QraTransferTest and VklTransferTest fix one type to check protocol details. Programs come from
 * the editor hook or a file, and received ones are captured through the openReceivedProgram hook.
 * Command interceptors add faults: they reply in the simulator's place, or switch the bus to
 * silence or NAKs from a given command on.
 */
#include "app/string_table.h"
#include "in_process_sim.h"
#include "link/controller_link.h"
#include "program_memory.h"
#include "scripted_operator.h"
#include "sim_command_table.h"
#include "transfer/block_program_protocol.h"
#include "transfer/program_manager.h"
#include "transfer/program_transfer.h"
#include "transfer/vkl_data_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace quendal;
using namespace quendal::test;
using quendal::sim::ProgramMemory;
using quendal::sim::SimCommand;
using quendal::sim::SimReply;

namespace {

// One program handed to openReceivedProgram: the transfer name and the received lines at that
// moment.
struct OpenedDocument {
    std::string title;
    std::vector<std::string> lines;
};

class TransferTest : public testing::TestWithParam<ControllerType> {
protected:
    // The derived fixtures override this to fix one controller type.
    void SetUp() override { setUpFor(GetParam()); }

    void setUpFor(ControllerType type) {
        StringTable::instance().setLanguage(Language::English);
        sim.addController(type);
        ASSERT_TRUE(sim.attach(link));
        // Records the name and lines at each call and resets programReceived.
        context.hooks.openReceivedProgram = [this] {
            opened.push_back({state.transferName, state.receivedLines});
            state.programReceived = false;
        };
    }

    void editor(std::vector<std::string> lines, std::string title) {
        // Each later TransmitProgram call takes these lines under this title from the editor hook.
        context.hooks.activeEditorProgram = [lines, title]() -> std::optional<ProgramSource> {
            return ProgramSource{lines, title, true};
        };
    }

    ProgramMemory& memory() { return sim.controller().state<ProgramMemory>(); }
    std::vector<std::string> stored(const std::string& name) {
        const auto* lines = memory().find(name);
        // Returns {"<missing>"} for an absent program, so comparing it with real lines fails
        // visibly.
        return lines ? *lines : std::vector<std::string>{"<missing>"};
    }
    std::vector<std::string> commands() { return sim.commands(); }
    std::vector<std::string> commandsFrom(std::size_t first) {
        const auto all = commands();
        // first must not exceed the number of commands.
        return {all.begin() + static_cast<long>(first), all.end()};
    }
    // From the first command that `matches` on, the controller falls silent.
    void silentFrom(std::function<bool(std::string_view)> matches) {
        // The interceptor never replies itself. From the command that matches on, neverAnswer is
        // set, and nothing here clears it.
        sim.bus.commands().addInterceptor([this, matches](const SimCommand& cmd) -> std::optional<SimReply> {
            if (matches(cmd.text)) {
                auto misbehaviour = sim.bus.misbehaviour();
                misbehaviour.neverAnswer = true;
                sim.bus.setMisbehaviour(misbehaviour);
            }
            return std::nullopt;
        });
    }

    ControllerType type() const { return link.controllerType; }

    InProcessSim sim;
    ScriptedOperator op;
    ControllerLink link{op, sim.clock};
    AppState state;
    // Declared after link, op and state, which it is built from.
    TransferContext context{link, op, state, {}};
    std::vector<OpenedDocument> opened;
};

// "TEST.apr" loses its extension, while "a.b" and "X.c" are kept whole.
TEST(ProgramNames, ProposalDropsTheExtension) {
    EXPECT_EQ(proposedProgramName("TEST.apr"), "TEST");
    EXPECT_EQ(proposedProgramName("MACHINE1"), "MACHINE1");
    EXPECT_EQ(proposedProgramName("a.b"), "a.b");
    EXPECT_EQ(proposedProgramName("X.c"), "X.c");
    EXPECT_EQ(proposedProgramName("DEMO.1"), "DE"); // a dot among the last four characters
}

TEST(VklDataText, BlockCountAlwaysLeavesAnEot) {
    // ETB + 8 name characters = 9; a program text of 246 makes 255: one block.
    EXPECT_EQ(VklDataText::build("P", std::string(246, 'x')).blocks, 1u);
    // 256 characters: two blocks, 256 EOT added.
    const auto two = VklDataText::build("P", std::string(247, 'x'));
    EXPECT_EQ(two.blocks, 2u);
    EXPECT_EQ(two.text.size(), 512u);
    EXPECT_EQ(two.text.substr(256), std::string(256, '\x04'));
    // 512 characters become 768.
    EXPECT_EQ(VklDataText::build("P", std::string(503, 'x')).text.size(), 768u);
    // The lines come back out.
    const std::vector<std::string> lines{"MA 100", "", "WA 5"};
    // lines() undoes build() and programText(), empty line included.
    EXPECT_EQ(VklDataText::lines(VklDataText::build("P", VklDataText::programText(lines)).text), lines);
}

TEST_P(TransferTest, SendAndReceiveRoundTrip) {
    // QRA/WRA and PRQ-alpha lines hold 32 characters (longer ones are refused).
    const std::size_t widest = type() == ControllerType::Vkl ? 40 : 32;
    const std::vector<std::string> program{"VA 1000", "MA 2000 ; move", std::string(widest, 'L'),
                                           ""};
    // The ".apr" is dropped from the title, so the program is stored as DEMO.
    editor(program, "DEMO.apr");
    ProgramTransfer(context).TransmitProgram();
    ASSERT_TRUE(memory().find("DEMO")) << testing::PrintToString(commands());
    EXPECT_EQ(stored("DEMO").size(), program.size());
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs transmitted"});
    EXPECT_FALSE(state.transferRunning);

    op.messages.clear();
    // Picks the first listed program.
    op.listChoices.push_back({0});
    ProgramTransfer(context).ReceivePrograms();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].title, "DEMO");
    EXPECT_EQ(opened[0].lines, program);
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs received"});
    EXPECT_FALSE(state.transferRunning);
    // transferName is empty after the receive, though the hook saw it set to DEMO.
    EXPECT_TRUE(state.transferName.empty());
}

// The controller takes the announcement but refuses the program's data:
// the program is not on the controller, and the operator is told so.
TEST_P(TransferTest, RefusedProgramDataIsNotReportedAsTransmitted) {
    // Matches the announcement (QP… with " S") and turns on nakEverything. The announcement itself
    // is accepted and the data frames that follow are NAKed.
    sim.bus.commands().addInterceptor([this](const SimCommand& cmd) -> std::optional<SimReply> {
        if (cmd.text.starts_with("QP") && cmd.text.find(" S") != std::string_view::npos) {
            auto misbehaviour = sim.bus.misbehaviour(); // from the next frame on
            misbehaviour.nakEverything = true;
            sim.bus.setMisbehaviour(misbehaviour);
        }
        return std::nullopt;
    });
    const std::vector<std::string> program{"VA 1000", "MA 2000"};
    editor(program, "DEMO.apr");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_NE(stored("DEMO"), program);
    // The NAK status is carried into the message.
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Program can't be transmitted! Status = NAK"});
    EXPECT_FALSE(state.transferRunning);
}

// A listing that holds fewer lines than the controller announced (a garbled
// count or a cut reply) opens with the lines that arrived, with a warning.
TEST_P(TransferTest, ListingShorterThanAnnouncedOpensWhatArrived) {
    if (type() == ControllerType::Vkl)
        GTEST_SKIP() << "VKL sends a program line by line up to its end mark";
    const bool prq = type() == ControllerType::PrqAlpha;
    sim.bus.commands().addInterceptor([prq](const SimCommand& cmd) -> std::optional<SimReply> {
        // The read request (QP… R) is answered with a count of 2000000000 lines, far more than the
        // listing holds.
        if (cmd.text.starts_with("QP") && cmd.text.ends_with(" R"))
            return SimReply::ack("O2000000000");
        if (cmd.text != "J")
            return std::nullopt;
        // ETB, then the name padded to 6 characters on PRQ-alpha or 8 otherwise, then lines padded
        // to 32. PRQ-alpha ends with EOT and "002", the others with EOT ETB.
        std::string listing = std::string(1, '\x17') + (prq ? "DEMO  " : "DEMO    ");
        for (const char* line : {"VA 1000", "MA 2000"})
            listing += line + std::string(32 - std::strlen(line), ' ');
        listing += prq ? "\x04" "002" : "\x04\x17";
        return SimReply::ack(listing);
    });
    op.listChoices.push_back({0});
    memory().store("DEMO", {"VA 1000", "MA 2000"});
    ProgramTransfer(context).ReceivePrograms();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].lines, (std::vector<std::string>{"VA 1000", "MA 2000"}));
    ASSERT_FALSE(op.messageTexts().empty());
    EXPECT_EQ(op.messageTexts().front(),
              "Only 2 of the 2000000000 lines of program DEMO arrived. It is opened with these lines.");
    // progressTotal is still at least 0 after the oversized count.
    EXPECT_GE(link.progressTotal, 0);
}

TEST_P(TransferTest, NameIsCutToTheControllersLength) {
    editor({"X"}, "ABCDEFGHIJKLMNO");
    op.names.push_back(std::nullopt); // cancelled
    ProgramTransfer(context).TransmitProgram();
    // The cancelled name prompt ends the transmit before any command is sent.
    EXPECT_TRUE(commands().empty());
    EXPECT_FALSE(state.transferRunning);

    // No name answer is queued this time. The stored name is the title cut to 6 characters on
    // PRQ-alpha and 8 on the others.
    ProgramTransfer(context).TransmitProgram();
    const std::string expected = type() == ControllerType::PrqAlpha ? "ABCDEF" : "ABCDEFGH";
    EXPECT_TRUE(memory().find(expected));
}

TEST_P(TransferTest, ClosedInterfaceSendsNothing) {
    // Toggling the port that attach opened closes it.
    link.TogglePort("", "");
    editor({"X"}, "A");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Interface is not open"});
    EXPECT_EQ(op.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(state.transferRunning);
}

// A VKL controller that never sends the end mark (noise, a fault) does not
// keep the receive going: more lines than announced end it with an error.
TEST(VklReceive, EndlessListingEndsAfterTheAnnouncedLines) {
    StringTable::instance().setLanguage(Language::English);
    InProcessSim sim;
    sim.addController(ControllerType::Vkl);
    ScriptedOperator op;
    ControllerLink link{op, sim.clock};
    ASSERT_TRUE(sim.attach(link));
    AppState state;
    std::vector<std::vector<std::string>> opened;
    TransferContext context{link, op, state, {}};
    context.hooks.openReceivedProgram = [&] { opened.push_back(state.receivedLines); };
    sim.controller().state<ProgramMemory>().store("A", {"MA 1", "MA 2"});
    // Every J is answered with "MA 1", so the end mark never comes.
    sim.bus.commands().addInterceptor([](const SimCommand& cmd) -> std::optional<SimReply> {
        if (cmd.text == "J")
            return SimReply::ack("MA 1");
        return std::nullopt;
    });
    EXPECT_FALSE(ProgramTransfer(context).receiveNamed({"A"}));
    EXPECT_TRUE(opened.empty());
    // Fewer than 40 commands: the receive stops soon after the 2 announced lines.
    EXPECT_LT(sim.commands().size(), 40u);
    ASSERT_FALSE(op.messages.empty());
    EXPECT_NE(op.messages.back().text.find("more than the 2 lines"), std::string::npos)
        << op.messages.back().text;
}

TEST_P(TransferTest, MissingProgramOnReceive) {
    memory().store("AB", {"x"});
    op.listChoices.push_back({0});
    // Listed, then gone before it is read.
    sim.bus.commands().addInterceptor([this](const SimCommand& cmd) -> std::optional<SimReply> {
        // The program vanishes when its read request arrives, after the listing showed it.
        if (cmd.text == "QPAB R")
            memory().erase("AB");
        return std::nullopt;
    });
    ProgramTransfer(context).ReceivePrograms();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(op.messageTexts(),
              std::vector<std::string>{"Program AB does not exist in the controller "});
}

TEST_P(TransferTest, TwoProgramsOpenTwoDocumentsAndOneMessage) {
    memory().store("ONE", {"A 1"});
    memory().store("TWO", {"B 2", "C 3"});
    // Picks both listed programs.
    op.listChoices.push_back({0, 1});
    ProgramTransfer(context).ReceivePrograms();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].title, "ONE");
    EXPECT_EQ(opened[1].title, "TWO");
    EXPECT_EQ(opened[1].lines, (std::vector<std::string>{"B 2", "C 3"}));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs received"});
}

TEST_P(TransferTest, OverwriteDeclinedTransfersNothing) {
    memory().store("DEMO", {"OLD"});
    editor({"NEW"}, "DEMO");
    // Declines the overwrite.
    op.answers.push_back(Answer::No);
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(stored("DEMO"), std::vector<std::string>{"OLD"});
    // The last command is IFL on VKL and N on the others, and the stored program is unchanged. The
    // empty message list shows that declining is not reported.
    EXPECT_EQ(commands().back(), type() == ControllerType::Vkl ? "IFL" : "N");
    EXPECT_TRUE(op.messages.empty());
    EXPECT_FALSE(state.transferRunning);
}

TEST_P(TransferTest, OverwriteAgreedReplacesOnlyThatProgram) {
    memory().store("KEEP", {"K1", "K2"});
    memory().store("DEMO", {"OLD"});
    editor({"NEW"}, "DEMO");
    op.answers.push_back(Answer::Yes);
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(stored("DEMO"), std::vector<std::string>{"NEW"});
    EXPECT_EQ(stored("KEEP"), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs transmitted"});
}

TEST_P(TransferTest, DeletingOneOfThreeLeavesExactlyTheOtherTwo) {
    memory().store("A", {"A1"});
    memory().store("B", {"B1", "B2"});
    memory().store("C", {"C1"});
    op.listChoices.push_back({1});
    ProgramManager(context).DeletePrograms();
    EXPECT_EQ(memory().programs().size(), 2u);
    EXPECT_EQ(stored("A"), std::vector<std::string>{"A1"});
    EXPECT_EQ(stored("C"), std::vector<std::string>{"C1"});
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Selected programs deleted"});
    EXPECT_FALSE(state.transferRunning);
    // On VKL a delete reads back the remaining programs, deletes all and sends them back;
    // resendPending is clear afterwards.
    EXPECT_FALSE(state.resendPending);
}

// Names typed by the operator (the command line) may not be on the
// controller: they are named in a warning, the procedure does not report
// success, and on VKL the others are not deleted and sent back for nothing.
TEST_P(TransferTest, DeletingNamesTheControllerDoesNotHaveIsReported) {
    const struct {
        std::vector<std::string> names;
        std::vector<std::string> left;
        bool deletedSome;
    } cases[] = {{{"NOPE"}, {"A", "B"}, false}, {{"A", "NOPE"}, {"B"}, true}};
    for (const auto& c : cases) {
        memory().clear();
        memory().store("A", {"A1"});
        memory().store("B", {"B1"});
        op.messages.clear();
        sim.clearCommands();
        EXPECT_FALSE(ProgramManager(context).deleteNamed(c.names)) << c.names.size();
        std::vector<std::string> left;
        for (const auto& program : memory().programs())
            left.push_back(program.name);
        EXPECT_EQ(left, c.left);
        const auto texts = op.messageTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "Program NOPE does not exist in the controller "),
                  texts.end());
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Selected programs deleted") != texts.end(),
                  c.deletedSome);
        if (!c.deletedSome) {
            // When nothing was deleted, no delete-all (QDP*…) and no read request ending in " R"
            // was sent.
            for (const auto& command : commands())
                EXPECT_FALSE(command.starts_with("QDP*") || command.ends_with(" R")) << command;
        }
        EXPECT_FALSE(state.transferRunning);
        EXPECT_FALSE(state.resendPending);
    }
}

TEST_P(TransferTest, DeleteCancelledAtTheQuestionSendsNothingMore) {
    memory().store("A", {"A1"});
    op.listChoices.push_back({0});
    op.answers.push_back(Answer::Cancel);
    ProgramManager(context).DeletePrograms();
    // Only the listing of the single program, IP1 and IP2, was sent before the cancelled question.
    EXPECT_EQ(commands(), (std::vector<std::string>{"IP1", "IP2"}));
    EXPECT_TRUE(memory().find("A"));
    EXPECT_FALSE(state.transferRunning);
    EXPECT_FALSE(state.resendPending);
}

TEST_P(TransferTest, AutorunSetAndRefused) {
    memory().store("MAIN", {"X"});
    op.listChoices.push_back({0});
    ProgramManager(context).SelectAutorunProgram();
    EXPECT_EQ(memory().autorun, "MAIN");
    ASSERT_EQ(op.lists.size(), 1u);
    EXPECT_EQ(op.lists[0].statusLine, "Aktual autorun program: ");
    EXPECT_FALSE(op.lists[0].multiple);

    // No entry picked: nothing more is sent.
    const std::size_t before = commands().size();
    ProgramManager(context).SelectAutorunProgram();
    EXPECT_EQ(commands().size(), before + 3); // IBR, IP1, IP2

    // An unknown name is refused and the autorun stays MAIN.
    EXPECT_FALSE(ProgramManager(context).setAutorun("NOPE"));
    EXPECT_EQ(op.messageTexts().back(), "Program NOPE does not exist in the controller ");
    EXPECT_EQ(memory().autorun, "MAIN");
}

INSTANTIATE_TEST_SUITE_P(AllTypes, TransferTest,
                         testing::Values(ControllerType::QraWra, ControllerType::Vkl,
                                         ControllerType::PrqAlpha),
                         [](const testing::TestParamInfo<ControllerType>& p) {
                             // controllerTypeName gives each instantiation its test name.
                             return std::string(controllerTypeName(p.param));
                         });

class QraTransferTest : public TransferTest {
protected:
    void SetUp() override { setUpFor(ControllerType::QraWra); }
};

TEST_F(QraTransferTest, AnnouncesLineCountAndSendsTheDataBlock) {
    editor({"A1", "B2", "C3"}, "AB");
    ProgramTransfer(context).TransmitProgram();
    // IFR, the announcement with the line count, the data block and IFL.
    ASSERT_EQ(commands().size(), 4u);
    EXPECT_EQ(commands()[0], "IFR");
    EXPECT_EQ(commands()[1], "QPAB S3");
    const std::string block = commands()[2];
    // 107 = ACK + ETB + 8-character name + 3 lines of 32 + EOT, that is 1 + 1 + 8 + 96 + 1.
    EXPECT_EQ(block.size(), 107u);
    EXPECT_EQ(block.substr(0, 10), "\x06\x17" "AB      ");
    EXPECT_EQ(block.substr(10, 32), "A1" + std::string(30, ' '));
    EXPECT_EQ(block.back(), '\x04');
    EXPECT_EQ(commands()[3], "IFL");
}

TEST_F(QraTransferTest, FullMemoryAndUnexpectedRepliesAreReported) {
    memory().capacity = 0;
    editor({"A"}, "P");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"No free memory capacity, program cannot be transmitted!"});
    EXPECT_FALSE(state.transferRunning);

    op.messages.clear();
    sim.clearCommands();
    memory().capacity = 10;
    // Any reply to a QP command is answered with "X", which the message shows as the status.
    sim.bus.commands().addInterceptor([](const SimCommand& cmd) -> std::optional<SimReply> {
        if (cmd.text.starts_with("QP"))
            return SimReply::ack("X");
        return std::nullopt;
    });
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Program can't be transmitted! Status = X"});
    // After the unexpected reply only IFR and the announcement were sent; title P with one line
    // gives "QPP S1".
    EXPECT_EQ(commands(), (std::vector<std::string>{"IFR", "QPP S1"}));
}

TEST_F(QraTransferTest, DeletingTwoProgramsSendsTwoDeletesAndOneMessage) {
    memory().store("LONGNAME", {"x"});
    memory().store("B", {"y"});
    memory().store("KEEP", {"z"});
    op.listChoices.push_back({0, 1});
    ProgramManager(context).DeletePrograms();
    // The entries carry the line count after the name: "LONGNAME 1", "B        1".
    EXPECT_EQ(commandsFrom(4), (std::vector<std::string>{"QDPLONGNAME", "QDPB"}));
    ASSERT_EQ(memory().programs().size(), 1u);
    EXPECT_EQ(memory().programs()[0].name, "KEEP");
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Selected programs deleted"});
}

TEST_F(QraTransferTest, FileSourceStopsAtTheCommentSection) {
    const auto path = std::filesystem::temp_directory_path() / "qv_transfer_TEST.apr";
    // Two program lines, then the "$1,1" line; the lines from it on are not sent.
    std::ofstream(path, std::ios::binary) << "  MA 1\r\nWA 2\r\n$1,1\r\ncomment\r\n";
    op.files.push_back(path);
    ProgramTransfer(context).TransmitProgram();
    // Removed before the assertions so a failure does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_GE(commands().size(), 2u);
    // The file stem qv_transfer_TEST cut to 8 characters gives qv_trans. S2 counts only the two
    // lines before "$1,1", and the leading blanks of "  MA 1" are kept.
    EXPECT_EQ(commands()[1], "QPqv_trans S2");
    EXPECT_EQ(stored("qv_trans"), (std::vector<std::string>{"  MA 1", "WA 2"}));
}

class VklTransferTest : public TransferTest {
protected:
    void SetUp() override { setUpFor(ControllerType::Vkl); }
};

TEST_F(VklTransferTest, SendsBlocksOf256WithTheCharacterCount) {
    // Program text of 247 characters (one line of 246 + CR): 9 + 247 = 256, two blocks.
    editor({std::string(246, 'M')}, "BIG");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(commands()[0], "IFR");
    // On VKL the announcement carries the character count, 247, not the line count.
    EXPECT_EQ(commands()[1], "QPBIG S247");
    EXPECT_EQ(commands()[2].size(), 256u);
    EXPECT_EQ(commands()[3], std::string(256, '\x04'));
    EXPECT_EQ(commands()[4], "IFL");
    // Progress runs from begin through one step per block, two blocks here, to end.
    EXPECT_EQ(op.progress, (std::vector<std::string>{"begin 10026 1 2", "step", "step", "end"}));
}

TEST_F(VklTransferTest, EditorLinesAreTrimmedFileLinesAreNot) {
    editor({"  MA 1  "}, "E");
    ProgramTransfer(context).TransmitProgram();
    // Editor lines lose their surrounding blanks, unlike the file lines in the QRA test above.
    EXPECT_EQ(stored("E"), std::vector<std::string>{"MA 1"});
}

TEST_F(VklTransferTest, ResendFailingMidwayLosesNothing) {
    memory().store("A", {"A1", "A2"});
    memory().store("B", {"B1"});
    memory().store("C", {"C1"});
    // The controller falls silent while the second program goes back.
    int announced = 0;
    // After B is deleted, A is announced first and C second, so the silence starts with C's
    // announcement.
    silentFrom([&](std::string_view c) {
        return c.starts_with("QP") && c.find(" S") != std::string_view::npos && ++announced == 2;
    });
    std::vector<RecoveredProgram> rescued;
    context.hooks.saveRecoveredPrograms = [&](const std::vector<RecoveredProgram>& programs,
                                              std::string&) {
        rescued = programs;
        return std::optional<std::filesystem::path>("/tmp/rescued");
    };
    // A short timeout makes the silent controller fail quickly.
    link.timeoutMs = 100;
    op.listChoices.push_back({1}); // delete B
    // Two answers for the delete's questions, taken in order.
    op.answers = {Answer::Ok, Answer::Yes};
    ProgramManager(context).DeletePrograms();

    // A went back intact and B is deleted as chosen. C is lost from the controller but handed to
    // saveRecoveredPrograms.
    EXPECT_EQ(stored("A"), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_FALSE(memory().find("B"));
    EXPECT_FALSE(memory().find("C"));
    ASSERT_EQ(rescued.size(), 1u);
    EXPECT_EQ(rescued[0].name, "C");
    EXPECT_EQ(rescued[0].lines, std::vector<std::string>{"C1"});
    ASSERT_FALSE(op.questions.empty());
    EXPECT_NE(op.questions.back().text.find("C"), std::string::npos);
    EXPECT_EQ(op.messageTexts().back(), "Programs saved in /tmp/rescued");
    EXPECT_FALSE(state.transferRunning);
    EXPECT_FALSE(state.resendPending);
    EXPECT_FALSE(op.progressActive());
}

TEST_F(VklTransferTest, FailedReadBackDeletesNothing) {
    memory().store("A", {"A1"});
    memory().store("B", {"B1"});
    // Silent from the first J, so reading back the remaining program fails.
    silentFrom([](std::string_view c) { return c == "J"; });
    link.timeoutMs = 100;
    op.listChoices.push_back({1});
    ProgramManager(context).DeletePrograms();
    EXPECT_EQ(memory().programs().size(), 2u);
    // No delete-all was sent, so both programs remain.
    for (const auto& c : commands())
        EXPECT_NE(c, "QDP*.*");
    EXPECT_EQ(op.messageTexts().back(),
              "Not all remaining programs could be read back; nothing was deleted.");
}

} // namespace

#include "app/string_table.h"
#include "fake_program_memory.h"
#include "link/controller_link.h"
#include "manual_clock.h"
#include "scripted_operator.h"
#include "transfer/block_program_protocol.h"
#include "transfer/program_manager.h"
#include "transfer/program_transfer.h"
#include "transfer/vkl_data_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quendal;
using namespace quendal::test;

namespace {

struct OpenedDocument {
    std::string title;
    std::vector<std::string> lines;
};

class TransferTest : public testing::TestWithParam<ControllerType> {
protected:
    void SetUp() override { setUpFor(GetParam()); }

    void setUpFor(ControllerType type) {
        StringTable::instance().setLanguage(Language::English);
        memory = std::make_unique<FakeProgramMemory>(type);
        link.controllerType = type;
        link.addressPrefix = "0";
        link.setPortOpener([this, type](const std::string&, const std::string&, std::string&) {
            auto t = std::make_unique<ResponderTransport>(
                type, [this](const std::string& c) { return memory->respond(c); }, clock);
            line = t.get();
            return t;
        });
        ASSERT_TRUE(link.TogglePort("/dev/ttyS0", "115200, n, 8, 1"));
        context.hooks.openReceivedProgram = [this] {
            opened.push_back({state.transferName, state.receivedLines});
            state.programReceived = false;
        };
    }

    void editor(std::vector<std::string> lines, std::string title) {
        context.hooks.activeEditorProgram = [lines, title]() -> std::optional<ProgramSource> {
            return ProgramSource{lines, title, true};
        };
    }

    std::vector<std::string> commandsFrom(std::size_t first = 0) const {
        return {line->commands.begin() + static_cast<long>(first), line->commands.end()};
    }

    ControllerType type() const { return link.controllerType; }

    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    AppState state;
    TransferContext context{link, op, state, {}};
    std::unique_ptr<FakeProgramMemory> memory;
    ResponderTransport* line = nullptr;
    std::vector<OpenedDocument> opened;
};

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
    EXPECT_EQ(VklDataText::lines(VklDataText::build("P", VklDataText::programText(lines)).text), lines);
}

TEST_P(TransferTest, SendAndReceiveRoundTrip) {
    const std::vector<std::string> program{"VA 1000", "MA 2000 ; move", std::string(40, 'L'), ""};
    editor(program, "DEMO.apr");
    ProgramTransfer(context).TransmitProgram();
    ASSERT_TRUE(memory->programs.count("DEMO")) << testing::PrintToString(line->commands);
    EXPECT_EQ(memory->programs["DEMO"].size(), program.size() + (type() == ControllerType::Vkl ? 0 : 1))
        << "a 40-character line is sent whole and occupies two 32-character slots";
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs transmitted"});
    EXPECT_FALSE(state.transferRunning);

    op.messages.clear();
    op.listChoices.push_back({0});
    ProgramTransfer(context).ReceivePrograms();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].title, "DEMO");
    if (type() == ControllerType::Vkl) {
        EXPECT_EQ(opened[0].lines, program);
    }
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs received"});
    EXPECT_FALSE(state.transferRunning);
    EXPECT_TRUE(state.transferName.empty());
}

TEST_P(TransferTest, NameIsCutToTheControllersLength) {
    editor({"X"}, "ABCDEFGHIJKLMNO");
    op.names.push_back(std::nullopt); // cancelled
    ProgramTransfer(context).TransmitProgram();
    EXPECT_TRUE(line->commands.empty());
    EXPECT_FALSE(state.transferRunning);

    ProgramTransfer(context).TransmitProgram();
    const std::string expected = type() == ControllerType::PrqAlpha ? "ABCDEF" : "ABCDEFGH";
    EXPECT_TRUE(memory->programs.count(expected));
}

TEST_P(TransferTest, ClosedInterfaceSendsNothing) {
    link.TogglePort("", "");
    editor({"X"}, "A");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Interface is not open"});
    EXPECT_EQ(op.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(state.transferRunning);
}

TEST_P(TransferTest, MissingProgramOnReceive) {
    memory->store("AB", {"x"});
    op.listChoices.push_back({0});
    memory->programs.clear(); // listed, then gone
    ProgramTransfer(context).ReceivePrograms();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Program not available!"});
}

TEST_P(TransferTest, TwoProgramsOpenTwoDocumentsAndOneMessage) {
    memory->store("ONE", {"A 1"});
    memory->store("TWO", {"B 2", "C 3"});
    op.listChoices.push_back({0, 1});
    ProgramTransfer(context).ReceivePrograms();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].title, "ONE");
    EXPECT_EQ(opened[1].title, "TWO");
    EXPECT_EQ(opened[1].lines, (std::vector<std::string>{"B 2", "C 3"}));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs received"});
}

TEST_P(TransferTest, OverwriteDeclinedTransfersNothing) {
    memory->store("DEMO", {"OLD"});
    editor({"NEW"}, "DEMO");
    op.answers.push_back(Answer::No);
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(memory->programs["DEMO"], std::vector<std::string>{"OLD"});
    EXPECT_EQ(line->commands.back(), type() == ControllerType::Vkl ? "IFL" : "N");
    EXPECT_TRUE(op.messages.empty());
    EXPECT_FALSE(state.transferRunning);
}

TEST_P(TransferTest, OverwriteAgreedReplacesOnlyThatProgram) {
    memory->store("KEEP", {"K1", "K2"});
    memory->store("DEMO", {"OLD"});
    editor({"NEW"}, "DEMO");
    op.answers.push_back(Answer::Yes);
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(memory->programs["DEMO"], std::vector<std::string>{"NEW"});
    EXPECT_EQ(memory->programs["KEEP"], (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs transmitted"});
}

TEST_P(TransferTest, DeletingOneOfThreeLeavesExactlyTheOtherTwo) {
    memory->store("A", {"A1"});
    memory->store("B", {"B1", "B2"});
    memory->store("C", {"C1"});
    op.listChoices.push_back({1});
    ProgramManager(context).DeletePrograms();
    EXPECT_EQ(memory->programs.size(), 2u);
    EXPECT_EQ(memory->programs["A"], std::vector<std::string>{"A1"});
    EXPECT_EQ(memory->programs["C"], std::vector<std::string>{"C1"});
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Selected programs deleted"});
    EXPECT_FALSE(state.transferRunning);
    EXPECT_FALSE(state.resendPending);
}

TEST_P(TransferTest, DeleteCancelledAtTheQuestionSendsNothingMore) {
    memory->store("A", {"A1"});
    op.listChoices.push_back({0});
    op.answers.push_back(Answer::Cancel);
    ProgramManager(context).DeletePrograms();
    EXPECT_EQ(line->commands, (std::vector<std::string>{"IP1", "IP2"}));
    EXPECT_TRUE(memory->programs.count("A"));
    EXPECT_FALSE(state.transferRunning);
    EXPECT_FALSE(state.resendPending);
}

TEST_P(TransferTest, AutorunSetAndRefused) {
    memory->store("MAIN", {"X"});
    op.listChoices.push_back({0});
    ProgramManager(context).SelectAutorunProgram();
    EXPECT_EQ(memory->autorun, "MAIN");
    ASSERT_EQ(op.lists.size(), 1u);
    EXPECT_EQ(op.lists[0].statusLine, "Aktual autorun program: ");
    EXPECT_FALSE(op.lists[0].multiple);

    // No entry picked: nothing more is sent.
    const std::size_t before = line->commands.size();
    ProgramManager(context).SelectAutorunProgram();
    EXPECT_EQ(line->commands.size(), before + 3); // IBR, IP1, IP2

    EXPECT_FALSE(ProgramManager(context).setAutorun("NOPE"));
    EXPECT_EQ(op.messageTexts().back(), "Program NOPE does not exist in the controller ");
    EXPECT_EQ(memory->autorun, "MAIN");
}

INSTANTIATE_TEST_SUITE_P(AllTypes, TransferTest,
                         testing::Values(ControllerType::QraWra, ControllerType::Vkl,
                                         ControllerType::PrqAlpha),
                         [](const testing::TestParamInfo<ControllerType>& p) {
                             return std::string(controllerTypeName(p.param));
                         });

class QraTransferTest : public TransferTest {
protected:
    void SetUp() override { setUpFor(ControllerType::QraWra); }
};

TEST_F(QraTransferTest, AnnouncesLineCountAndSendsTheDataBlock) {
    editor({"A1", "B2", "C3"}, "AB");
    ProgramTransfer(context).TransmitProgram();
    ASSERT_EQ(line->commands.size(), 4u);
    EXPECT_EQ(line->commands[0], "IFR");
    EXPECT_EQ(line->commands[1], "QPAB S3");
    const std::string& block = line->commands[2];
    EXPECT_EQ(block.size(), 107u);
    EXPECT_EQ(block.substr(0, 10), "\x06\x17" "AB      ");
    EXPECT_EQ(block.substr(10, 32), "A1" + std::string(30, ' '));
    EXPECT_EQ(block.back(), '\x04');
    EXPECT_EQ(line->commands[3], "IFL");
}

TEST_F(QraTransferTest, FullMemoryAndUnexpectedRepliesAreReported) {
    memory->capacity = 0;
    editor({"A"}, "P");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"No free memory capacity, program cannot be transmitted!"});
    EXPECT_FALSE(state.transferRunning);

    op.messages.clear();
    line->commands.clear();
    memory->capacity = 10;
    line->answers = [](const std::string&) { return true; };
    auto respondX = [](const std::string& c) {
        return c.rfind("QP", 0) == 0 ? ResponderTransport::Reply{'\x06', "X"}
                                     : ResponderTransport::Reply{'\x06', ""};
    };
    link.TogglePort("", "");
    link.setPortOpener([&](const std::string&, const std::string&, std::string&) {
        auto t = std::make_unique<ResponderTransport>(ControllerType::QraWra, respondX, clock);
        line = t.get();
        return t;
    });
    link.TogglePort("/dev/ttyS0", "115200, n, 8, 1");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Program can't be transmitted! Status = X"});
    EXPECT_EQ(line->commands, (std::vector<std::string>{"IFR", "QPP S1"}));
}

TEST_F(QraTransferTest, DeletingTwoProgramsSendsTwoDeletesAndOneMessage) {
    memory->store("LONGNAME", {"x"});
    memory->store("B", {"y"});
    memory->order[0] = "LONGNAME  extra"; // entries may carry more than the name
    memory->programs["LONGNAME  extra"] = {"x"};
    op.listChoices.push_back({0, 1});
    ProgramManager(context).DeletePrograms();
    EXPECT_EQ(commandsFrom(3), (std::vector<std::string>{"QDPLONGNAME", "QDPB"}));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Selected programs deleted"});
}

TEST_F(QraTransferTest, FileSourceStopsAtTheCommentSection) {
    const auto path = std::filesystem::temp_directory_path() / "qv_transfer_TEST.apr";
    std::ofstream(path, std::ios::binary) << "  MA 1\r\nWA 2\r\n$1,1\r\ncomment\r\n";
    op.files.push_back(path);
    ProgramTransfer(context).TransmitProgram();
    std::filesystem::remove(path);
    ASSERT_GE(line->commands.size(), 2u);
    EXPECT_EQ(line->commands[1], "QPqv_trans S2");
    EXPECT_EQ(memory->programs["qv_trans"], (std::vector<std::string>{"  MA 1", "WA 2"}));
}

class VklTransferTest : public TransferTest {
protected:
    void SetUp() override { setUpFor(ControllerType::Vkl); }
};

TEST_F(VklTransferTest, SendsBlocksOf256WithTheCharacterCount) {
    // Program text of 247 characters (one line of 246 + CR): 9 + 247 = 256, two blocks.
    editor({std::string(246, 'M')}, "BIG");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(line->commands[0], "IFR");
    EXPECT_EQ(line->commands[1], "QPBIG S247");
    EXPECT_EQ(line->commands[2].size(), 256u);
    EXPECT_EQ(line->commands[3], std::string(256, '\x04'));
    EXPECT_EQ(line->commands[4], "IFL");
    EXPECT_EQ(op.progress, (std::vector<std::string>{"begin 10026 1 2", "step", "step", "end"}));
}

TEST_F(VklTransferTest, EditorLinesAreTrimmedFileLinesAreNot) {
    editor({"  MA 1  "}, "E");
    ProgramTransfer(context).TransmitProgram();
    EXPECT_EQ(memory->programs["E"], std::vector<std::string>{"MA 1"});
}

TEST_F(VklTransferTest, ResendFailingMidwayLosesNothing) {
    memory->store("A", {"A1", "A2"});
    memory->store("B", {"B1"});
    memory->store("C", {"C1"});
    // The controller falls silent after the first program is back.
    int announced = 0;
    line->answers = [&](const std::string& c) {
        if (c.rfind("QP", 0) == 0 && c.find(" S") != std::string::npos)
            ++announced;
        return announced < 2;
    };
    std::vector<RecoveredProgram> rescued;
    context.hooks.saveRecoveredPrograms = [&](const std::vector<RecoveredProgram>& programs,
                                              std::string&) {
        rescued = programs;
        return std::optional<std::filesystem::path>("/tmp/rescued");
    };
    link.timeoutMs = 100;
    op.listChoices.push_back({1}); // delete B
    op.answers = {Answer::Ok, Answer::Yes};
    ProgramManager(context).DeletePrograms();

    EXPECT_EQ(memory->programs.count("A"), 1u);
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
    memory->store("A", {"A1"});
    memory->store("B", {"B1"});
    line->answers = [](const std::string& c) { return c != "J"; };
    link.timeoutMs = 100;
    op.listChoices.push_back({1});
    ProgramManager(context).DeletePrograms();
    EXPECT_EQ(memory->programs.size(), 2u);
    for (const auto& c : line->commands)
        EXPECT_NE(c, "QDP*.*");
    EXPECT_EQ(op.messageTexts().back(),
              "Not all remaining programs could be read back; nothing was deleted.");
}

} // namespace

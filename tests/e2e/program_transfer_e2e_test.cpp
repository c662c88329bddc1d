// Program transfer and program management end to end: the real link on a
// pseudo-terminal, a simulated controller of each family behind it.
#include "app/string_table.h"
#include "pty_sim_link.h"
#include "sim_falls_silent.h"
#include "transfer/program_manager.h"
#include "transfer/program_transfer.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;

namespace {

// Parameterised fixture that runs program transfer and program management against a simulated
// controller of each family. Each test gets a PtySimLink, whose simulated controller serves a
// pseudo-terminal with the real link open on it, plus an AppState and a TransferContext built on
// both. The send and receive helpers build a fresh ProgramTransfer for every call. The
// openReceivedProgram hook records each received program in opened instead of opening a document.
// Tests seed the simulator's memory, queue the operator's answers or list choices, and run one
// procedure. They then compare the simulator's memory, the operator's messages and the state
// flags.
class ProgramTransferE2e : public testing::TestWithParam<ControllerType> {
protected:
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        ASSERT_TRUE(sim.opened);
        // Copies the transfer name and received lines into opened, then resets programReceived,
        // standing in for the editor opening the program.
        context.hooks.openReceivedProgram = [this] {
            opened.push_back({state.transferName, state.receivedLines});
            state.programReceived = false;
        };
    }

    bool send(const std::string& name, const std::vector<std::string>& lines) {
        return ProgramTransfer(context).sendProgram({name, lines, false});
    }
    bool receive(const std::vector<std::string>& names) {
        return ProgramTransfer(context).receiveNamed(names);
    }
    bool vkl() const { return GetParam() == ControllerType::Vkl; }

    struct Opened {
        std::string name;
        std::vector<std::string> lines;
    };

    // Members are initialised in declaration order. So sim must precede op and context, which bind
    // to its operator and link, and state must precede context, which holds it.
    PtySimLink sim{GetParam()};
    ScriptedOperator& op = sim.op;
    AppState state;
    TransferContext context{sim.link, sim.op, state, {}};
    std::vector<Opened> opened;
};

// Received lines come back without trailing blanks, so the expectation trims them: "VA 1000   "
// becomes "VA 1000", while the leading blanks of "  WA 50" stay.
std::vector<std::string> trailingTrimmed(std::vector<std::string> lines) {
    for (auto& line : lines)
        line = trimTrailingBlanks(line);
    return lines;
}

TEST_P(ProgramTransferE2e, SendAndReceiveRoundTripLineForLine) {
    // Covers trailing blanks, a comment, an empty line, leading blanks and a 32-character line;
    // the loop adds 60 lines such as "MR 0  " up to "MR 413  ".
    std::vector<std::string> program{"VA 1000   ", "MA 2000 ; move", "", "  WA 50", std::string(32, 'X')};
    for (int i = 0; i < 60; ++i) // a few VKL blocks and a long data block
        program.push_back("MR " + std::to_string(i * 7) + "  ");
    ASSERT_TRUE(send("ROUND", program));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs transmitted"});
    ASSERT_TRUE(receive({"ROUND"}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "ROUND");
    EXPECT_EQ(opened[0].lines, trailingTrimmed(program));
    EXPECT_FALSE(state.transferRunning);
}

TEST_P(ProgramTransferE2e, OverwriteDeclinedKeepsTheProgramAgreedReplacesIt) {
    sim.store("KEEP", {"K1"});
    sim.store("DEMO", {"OLD 1", "OLD 2"});
    // The No answers the overwrite question, so send fails, DEMO keeps its old lines and exactly
    // one question was asked.
    op.answers.push_back(Answer::No);
    EXPECT_FALSE(send("DEMO", {"NEW"}));
    EXPECT_EQ(sim.stored("DEMO"), (std::vector<std::string>{"OLD 1", "OLD 2"}));
    EXPECT_EQ(op.questions.size(), 1u);

    op.answers.push_back(Answer::Yes);
    EXPECT_TRUE(send("DEMO", {"NEW"}));
    EXPECT_EQ(sim.stored("DEMO"), std::vector<std::string>{"NEW"});
    EXPECT_EQ(sim.stored("KEEP"), std::vector<std::string>{"K1"});
    EXPECT_EQ(sim.programNames().size(), 2u);
}

TEST_P(ProgramTransferE2e, FullMemoryRefusesTheProgram) {
    sim.store("ONE", {"A"});
    // With capacity 1 and ONE already stored, the simulator has no room for TWO.
    sim.withMemory([](sim::ProgramMemory& m) { m.capacity = 1; });
    EXPECT_FALSE(send("TWO", {"B"}));
    EXPECT_EQ(op.messageTexts().back(), "No free memory capacity, program cannot be transmitted!");
    EXPECT_EQ(sim.programNames(), std::vector<std::string>{"ONE"});
}

TEST_P(ProgramTransferE2e, MissingProgramIsNamed) {
    EXPECT_FALSE(receive({"NOPE"}));
    EXPECT_EQ(op.messageTexts(),
              std::vector<std::string>{"Program NOPE does not exist in the controller "});
    EXPECT_TRUE(opened.empty());
}

TEST_P(ProgramTransferE2e, ReceivingTwoProgramsOpensTwoDocuments) {
    sim.store("ONE", {"A 1"});
    sim.store("TWO", {"B 2", "C 3"});
    // Selects list entries 0 and 1, both programs; the hook records them in the order the list
    // gives.
    op.listChoices.push_back({0, 1});
    ProgramTransfer(context).ReceivePrograms();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].name, "ONE");
    EXPECT_EQ(opened[0].lines, std::vector<std::string>{"A 1"});
    EXPECT_EQ(opened[1].name, "TWO");
    EXPECT_EQ(opened[1].lines, (std::vector<std::string>{"B 2", "C 3"}));
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"All programs received"});
}

// Two of four singly on QRA/WRA and PRQ-alpha; one of three on VKL, which
// reads the others back, deletes all and sends them again.
TEST_P(ProgramTransferE2e, DeletingLeavesExactlyTheOthers) {
    sim.store("A", {"A1"});
    sim.store("B", {"B1", "B2"});
    sim.store("C", {"C1", "", "C3"});
    if (!vkl())
        sim.store("D", {"D1"});
    // Indices are zero-based: {1, 3} picks B and D from four programs, {1} picks B from three on
    // VKL; every family must end with A and C.
    op.listChoices.push_back(vkl() ? std::vector<int>{1} : std::vector<int>{1, 3});
    ProgramManager(context).DeletePrograms();
    EXPECT_EQ(op.messageTexts(), std::vector<std::string>{"Selected programs deleted"});
    EXPECT_EQ(sim.programNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(sim.stored("A"), std::vector<std::string>{"A1"});
    EXPECT_EQ(sim.stored("C"), (std::vector<std::string>{"C1", "", "C3"}));
    EXPECT_FALSE(state.transferRunning);
    EXPECT_FALSE(state.resendPending);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ProgramTransferE2e,
                         testing::Values(ControllerType::QraWra, ControllerType::Vkl,
                                         ControllerType::PrqAlpha),
                         [](const testing::TestParamInfo<ControllerType>& p) {
                             // Names each instance after its family through controllerTypeName.
                             return std::string(controllerTypeName(p.param));
                         });

// A separate fixture so that this case is instantiated for VKL alone.
class VklTransferE2e : public ProgramTransferE2e {};

// The controller falls silent while the survivors go back after "QDP*.*":
// the ones that did not get back are offered for saving, none is lost.
TEST_P(VklTransferE2e, ResendFailingMidwayOffersTheRestForSaving) {
    sim.store("A", {"A1", "A2"});
    sim.store("B", {"B1"});
    sim.store("C", {"C1"});
    sim.store("D", {"D1", "D2", "D3"});
    {
        // The server thread reads the bus, so the lock is held while the silence is armed.
        auto lock = sim.bus.lock();
        fallSilentAtProgramAnnouncement(sim.bus, 2);
    }
    std::vector<RecoveredProgram> rescued;
    context.hooks.saveRecoveredPrograms = [&](const std::vector<RecoveredProgram>& programs, std::string&) {
        rescued = programs;
        return std::optional<std::filesystem::path>("/tmp/quendal-rescued");
    };
    // A 300 ms time-out lets the silent controller end the resend quickly.
    sim.link.timeoutMs = 300;
    op.listChoices.push_back({1}); // delete B
    // Consumed in order by the operator prompts DeletePrograms raises.
    op.answers = {Answer::Ok, Answer::Yes};
    ProgramManager(context).DeletePrograms();

    // Only A got back; C and D reach the save hook with their lines, and the folder it returns
    // appears in the last message.
    EXPECT_EQ(sim.programNames(), std::vector<std::string>{"A"});
    ASSERT_EQ(rescued.size(), 2u);
    EXPECT_EQ(rescued[0].name, "C");
    EXPECT_EQ(rescued[0].lines, std::vector<std::string>{"C1"});
    EXPECT_EQ(rescued[1].name, "D");
    EXPECT_EQ(rescued[1].lines, (std::vector<std::string>{"D1", "D2", "D3"}));
    EXPECT_EQ(op.messageTexts().back(), "Programs saved in /tmp/quendal-rescued");
    EXPECT_FALSE(state.transferRunning);
    EXPECT_FALSE(state.resendPending);
}

// The single VKL instance is named "vkl".
INSTANTIATE_TEST_SUITE_P(Vkl, VklTransferE2e, testing::Values(ControllerType::Vkl),
                         [](const testing::TestParamInfo<ControllerType>&) { return std::string("vkl"); });

} // namespace

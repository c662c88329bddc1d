// NornCard operations end to end: the real link on a pseudo-terminal, a
// simulated PRQ-alpha controller with its card behind it.
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "memory_card.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "pty_sim_link.h"
#include "transfer/card_backup.h"
#include "transfer/card_backup_files.h"
#include "transfer/card_transfer.h"
#include "transfer/value_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace quendal;
using namespace quendal::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Name and lines of one document that the transfer asked the application to open.
struct Opened {
    std::string name;
    Lines lines;
};

// One PRQ-alpha controller with a card on a pty, the link with short
// time-outs, and hooks that record new documents and write rescued backups
// into a folder of the test's own.
class CardRig {
public:
    // CardLineLostE2e passes n here to have the simulated bus close the line after the
    // controller's n-th reply; all other tests use the default.
    explicit CardRig(int closeAfterFrames = 0) {
        // The expected message texts below are the English strings.
        StringTable::instance().setLanguage(Language::English);
        state.controllerType = ControllerType::PrqAlpha;
        state.parameterCount = parameterCountOf(ControllerType::PrqAlpha);
        // Short time-out so that runs with a dropped line fail quickly.
        sim.link.timeoutMs = 300;
        {
            // Card and value memory are only touched under the bus lock, here and in every helper
            // below.
            auto lock = sim.bus.lock();
            card().busyAfterSave = 30ms;
            card().formatTime = 400ms;
            sim.bus.setMisbehaviour({.closeAfterFrames = closeAfterFrames});
        }
        // The counter gives each rig its own folder even within one process, since the line-lost
        // test builds many rigs one after another.
        static std::atomic<int> serial{0};
        folder = fs::temp_directory_path() /
                 ("quendal-card-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(folder);
        auto& hooks = context.hooks;
        // The hooks copy transferName and receivedLines from the state at the moment the transfer
        // fires them.
        hooks.openReceivedProgram = [this] {
            opened.push_back({state.transferName, state.receivedLines});
        };
        hooks.openReceivedParameters = [this] {
            opened.push_back({state.transferName, state.receivedLines});
        };
        hooks.openReceivedRegisters = hooks.openReceivedParameters;
        // Counts every rescue; a failed write returns nullopt with error filled in, otherwise the
        // folder holding the backup files.
        hooks.saveCardBackup = [this](const CardBackup& backup,
                                      std::string& error) -> std::optional<fs::path> {
            ++rescues;
            if (!CardBackupFiles::write(folder, backup, error))
                return std::nullopt;
            return folder;
        };
    }
    ~CardRig() { fs::remove_all(folder); }

    sim::MemoryCard& card() { return sim.bus.controller(0).state<sim::MemoryCard>(); }
    sim::ParameterRegisterMemory& values() {
        return sim::ParameterRegisterCommands::memoryOf(sim.bus.controller(0));
    }
    // Holds the bus lock for the whole call of f and hands back its result.
    template <class F> auto locked(F f) {
        auto lock = sim.bus.lock();
        return f();
    }
    void putOnCard(char kind, const std::string& name, Lines data) {
        locked([&] { card().put(kind, name, std::move(data)); });
    }
    const sim::CardObject* onCard(char kind, const std::string& name) {
        return locked([&] { return card().find(kind, name); });
    }
    // Axis-major order: all parameterCount values of axis 1, then those of axis 2, and so on.
    Lines parameters() {
        return locked([&] {
            Lines all;
            for (int axis = 1; axis <= values().axisCount(); ++axis)
                for (int n = 1; n <= state.parameterCount; ++n)
                    all.push_back(values().parameter(axis, n));
            return all;
        });
    }
    Lines registers() {
        return locked([&] {
            Lines all;
            for (int n = 1; n <= values().registerCount(); ++n)
                all.push_back(values().registerValue(n));
            return all;
        });
    }
    // Inverse of parameters(): if the count were 17, index 20 would go to axis 2, parameter 4.
    void setParameters(const Lines& all) {
        locked([&] {
            for (std::size_t i = 0; i < all.size(); ++i)
                values().setParameter(static_cast<int>(i) / state.parameterCount + 1,
                                      static_cast<int>(i) % state.parameterCount + 1, all[i]);
        });
    }
    // Registers are set through the controller's own command handler, e.g. index 2 holding "-3"
    // becomes "R3S-3".
    void setRegisters(const Lines& all) {
        locked([&] {
            for (std::size_t i = 0; i < all.size(); ++i)
                values().handle("R" + std::to_string(i + 1) + "S" + all[i]);
        });
    }

    // The commands the controller heard, data blocks as "<data>".
    Lines heard() {
        Lines texts;
        for (const auto& record : sim.bus.log().records()) {
            // The first byte is dropped and the text ends before ETX; a record without ETX is kept
            // whole.
            const std::size_t etx = record.raw.find(ctl::ETX);
            std::string text =
                etx == std::string::npos ? record.raw : record.raw.substr(1, etx - 1);
            // A text that starts with ACK is a data block.
            texts.push_back(!text.empty() && text.front() == ctl::ACK ? "<data>" : text);
        }
        return texts;
    }

    CardTransfer transfer() {
        CardTransfer t(context);
        // A short pause between status polls keeps the busy waits of the card brief.
        t.setStatusPollPause(10ms);
        return t;
    }

    // Declared before state and context, which refer to sim.link and sim.op, so it is built first.
    PtySimLink sim{ControllerType::PrqAlpha};
    ScriptedOperator& op = sim.op;
    AppState state;
    TransferContext context{sim.link, sim.op, state, {}};
    std::vector<Opened> opened;
    fs::path folder;
    // Number of times saveCardBackup was called.
    int rescues = 0;
};

// E.g. numbered("1", 3) gives "11", "12", "13".
Lines numbered(const std::string& prefix, std::size_t count) {
    Lines lines;
    for (std::size_t i = 1; i <= count; ++i)
        lines.push_back(prefix + std::to_string(i));
    return lines;
}

// Consecutive "SM" polls as one.
Lines withoutRepeatedPolls(const Lines& commands) {
    Lines out;
    for (const std::string& c : commands)
        if (!(c == "SM" && !out.empty() && out.back() == "SM"))
            out.push_back(c);
    return out;
}

const Lines kProgramA{"VA 1000", "MA 2000"};
const Lines kProgramB{"WA 50"};
const Lines kNewProgram{"MR 10", "MR -10", "EN"};

class CardE2e : public testing::Test {
protected:
    // The controller holds A and B before every test; the editor hook offers NEW.apr as the
    // program to send.
    void SetUp() override {
        ASSERT_TRUE(rig.sim.opened);
        rig.sim.store("A", kProgramA);
        rig.sim.store("B", kProgramB);
        rig.context.hooks.activeEditorProgram = [] {
            return std::optional<ProgramSource>(ProgramSource{kNewProgram, "NEW.apr", true});
        };
    }
    CardRig rig;
};

TEST_F(CardE2e, ProgramSentToTheCardAndAAndBRestored) {
    EXPECT_TRUE(rig.transfer().SendProgramToCard());
    const auto* saved = rig.onCard('P', "NEW");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->data, kNewProgram);
    EXPECT_EQ(rig.sim.programNames(), (Lines{"A", "B"}));
    EXPECT_EQ(rig.sim.stored("A"), kProgramA);
    EXPECT_EQ(rig.sim.stored("B"), kProgramB);
    // The number after S matches the line count sent: 3 for NEW, 2 for A, 1 for B; A and B are
    // read first and written back after the card has saved NEW.
    EXPECT_EQ(withoutRepeatedPolls(rig.heard()),
              (Lines{"IP1", "IP2", "IP3", "QPA R", "J", "QPB R", "J", "QDP*.*", "QPNEW S3",
                     "<data>", "SPNEW", "SM", "QDP*.*", "QPA S2", "<data>", "QPB S1", "<data>"}));
    EXPECT_EQ(rig.op.messageTexts(), Lines{"All programs transmitted"});
    EXPECT_FALSE(rig.state.transferRunning);
}

// No keeps the card's program and still restores the controller; Yes replaces it.
TEST_F(CardE2e, OverwriteQuestionOnTheCard) {
    // Both answers run on the same rig; the old program is put back on the card before each round.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        rig.putOnCard('P', "NEW", {"OLD"});
        rig.op.answers.push_back(answer);
        EXPECT_EQ(rig.transfer().SendProgramToCard(), answer == Answer::Yes);
        EXPECT_EQ(rig.op.questions.back().text, "Program exists on the NornCard!\r\nOverwrite?");
        EXPECT_EQ(rig.onCard('P', "NEW")->data, answer == Answer::Yes ? kNewProgram : Lines{"OLD"});
        EXPECT_EQ(rig.sim.programNames(), (Lines{"A", "B"}));
        EXPECT_EQ(rig.sim.stored("A"), kProgramA);
    }
}

TEST_F(CardE2e, ProgramReceivedFromTheCardIntoADocument) {
    rig.putOnCard('R', "REGS", {"1"});
    rig.putOnCard('P', "CP1", {"X 1", "X 2"});
    rig.putOnCard('P', "CP2", {"Y"});
    // Register set R is not listed, so choices 0 and 1 are CP1 and CP2.
    rig.op.listChoices.push_back({0, 1});
    EXPECT_TRUE(rig.transfer().ReceiveProgramFromCard());
    ASSERT_EQ(rig.op.lists.size(), 1u);
    EXPECT_EQ(rig.op.lists[0].label, "Programs on the NornCard:");
    EXPECT_EQ(rig.op.lists[0].items.size(), 2u) << "register sets are not listed";
    ASSERT_EQ(rig.opened.size(), 2u);
    EXPECT_EQ(rig.opened[0].name, "CP1");
    EXPECT_EQ(rig.opened[0].lines, (Lines{"X 1", "X 2"}));
    EXPECT_EQ(rig.opened[1].name, "CP2");
    EXPECT_EQ(rig.sim.programNames(), (Lines{"A", "B"}));
    EXPECT_EQ(rig.op.messageTexts(), Lines{"All programs received"});
}

TEST_F(CardE2e, FormatWaitsWhileTheCardIsBusy) {
    rig.putOnCard('P', "CP1", {"X"});
    rig.putOnCard('A', "PAR", {"1"});
    rig.locked([&] { rig.card().formatTime = 700ms; }); // busy at the first poll (500 ms)
    EXPECT_TRUE(rig.transfer().DeleteOnCard(CardKind::All));
    const Lines heard = rig.heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "QDM*.*");
    // The format command, at least one busy answer and the final poll.
    EXPECT_GE(heard.size(), 2u + 1u) << "at least one poll answered A before the last";
    EXPECT_TRUE(rig.locked([&] { return rig.card().objects().empty(); }));
    EXPECT_EQ(rig.op.messageTexts(), Lines{"NornCard has been successfully formatted!"});
    // The wait for the format must not leave the link pumping.
    EXPECT_FALSE(rig.sim.link.pumpWhileWaiting);
}

TEST_F(CardE2e, CancelledFormatSendsNothing) {
    // Cancel at the confirmation question, before anything goes on the line.
    rig.op.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(rig.transfer().DeleteOnCard(CardKind::All));
    EXPECT_TRUE(rig.heard().empty());
}

TEST_F(CardE2e, FullOrMissingCardIsReportedAndTheControllerRestored) {
    // A card with no room is tried once present and once absent; the reported card status differs,
    // 3 against 1, but the controller's programs are restored either way.
    for (const bool present : {true, false}) {
        rig.locked([&] {
            rig.card().capacity = 0;
            rig.card().present = present;
        });
        EXPECT_FALSE(rig.transfer().SendProgramToCard());
        EXPECT_EQ(rig.op.messageTexts().back(),
                  std::string("The NornCard did not carry out \"SPNEW\". Card status: ") +
                      (present ? "3" : "1"));
        EXPECT_EQ(rig.sim.programNames(), (Lines{"A", "B"}));
    }
}

// --- parameter and register sets ---

struct SetCase {
    CardKind kind;
    char letter;
    std::string sentMessage, receivedMessage, deletedMessage;
};

// Names the case by its card letter in gtest output.
void PrintTo(const SetCase& set, std::ostream* os) {
    *os << set.letter;
}

class CardSetE2e : public testing::TestWithParam<SetCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.sim.opened);
        // 34 parameters or 200 registers go on the controller first; the editor holds different
        // values so a test can tell which set ended up where.
        original = parameters() ? numbered("1", 34) : numbered("-", 200);
        set(original);
        editorValues = parameters() ? numbered("7", 34) : numbered("9", 200);
        rig.context.hooks.activeParameterEditor = [this] {
            return std::optional(std::make_pair(editorValues, 17));
        };
        rig.context.hooks.activeRegisterEditor = [this] { return std::optional(editorValues); };
    }
    bool parameters() const { return GetParam().kind == CardKind::Parameter; }
    void set(const Lines& all) { parameters() ? rig.setParameters(all) : rig.setRegisters(all); }
    Lines onController() { return parameters() ? rig.parameters() : rig.registers(); }

    CardRig rig;
    Lines original, editorValues;
};

TEST_P(CardSetE2e, SentToTheCardAndTheControllerRestored) {
    // Answers the prompt for the name under which the set is saved on the card.
    rig.op.names.push_back("SET1");
    auto transfer = rig.transfer();
    EXPECT_TRUE(parameters() ? transfer.SendParametersToCard() : transfer.SendRegistersToCard());
    const auto* saved = rig.onCard(GetParam().letter, "SET1");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->data, editorValues);
    EXPECT_EQ(onController(), original);
    EXPECT_EQ(rig.op.messageTexts(), Lines{GetParam().sentMessage});
    EXPECT_FALSE(rig.state.transferRunning);
}

TEST_P(CardSetE2e, ExistingNameDeclinedKeepsTheCardSet) {
    // The card already holds SET1 and the overwrite question is answered No.
    rig.putOnCard(GetParam().letter, "SET1", {"OLD"});
    rig.op.names.push_back("SET1");
    rig.op.answers.push_back(Answer::No);
    auto transfer = rig.transfer();
    EXPECT_FALSE(parameters() ? transfer.SendParametersToCard() : transfer.SendRegistersToCard());
    EXPECT_EQ(rig.op.questions.back().text,
              "Parameter set does already exist on NornCard! Overwrite?");
    EXPECT_EQ(rig.onCard(GetParam().letter, "SET1")->data, Lines{"OLD"});
    EXPECT_EQ(onController(), original);
}

TEST_P(CardSetE2e, ReceivedFromTheCardIntoANamedDocument) {
    rig.putOnCard(GetParam().letter, "SET1", editorValues);
    rig.op.listChoices.push_back({0});
    auto transfer = rig.transfer();
    EXPECT_TRUE(parameters() ? transfer.ReceiveParametersFromCard()
                             : transfer.ReceiveRegistersFromCard());
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_EQ(rig.opened[0].name, "SET1");
    EXPECT_EQ(rig.opened[0].lines, editorValues);
    EXPECT_EQ(onController(), original);
    EXPECT_EQ(rig.op.messageTexts(), Lines{GetParam().receivedMessage});
    // The transfer name is cleared once the received document has been opened.
    EXPECT_TRUE(rig.state.transferName.empty());
}

TEST_P(CardSetE2e, SelectedObjectsDeletedOnTheCard) {
    // A program of the same name must survive, showing the delete only touches the chosen kind;
    // choice 1 picks TWO.
    rig.putOnCard(GetParam().letter, "ONE", {"1"});
    rig.putOnCard('P', "ONE", {"P"});
    rig.putOnCard(GetParam().letter, "TWO", {"2"});
    rig.op.listChoices.push_back({1});
    EXPECT_TRUE(rig.transfer().DeleteOnCard(GetParam().kind));
    EXPECT_NE(rig.onCard(GetParam().letter, "ONE"), nullptr);
    EXPECT_EQ(rig.onCard(GetParam().letter, "TWO"), nullptr);
    EXPECT_NE(rig.onCard('P', "ONE"), nullptr);
    EXPECT_EQ(rig.op.messageTexts(), Lines{GetParam().deletedMessage});
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CardSetE2e,
    testing::Values(SetCase{CardKind::Parameter, 'A', "All parameters transmitted",
                            "All parameters received", "Selected parametes deleted"},
                    SetCase{CardKind::Register, 'R', "All registers transmitted",
                            "All registers received", "All registers deleted!"}),
    [](const testing::TestParamInfo<SetCase>& p) {
        // Test names in output read Parameters or Registers.
        return p.param.kind == CardKind::Parameter ? "Parameters" : "Registers";
    });

// --- the line lost at every step ---

struct Operation {
    // Display name for the test case and the transfer call to run.
    std::string name;
    std::function<bool(CardTransfer&)> run;
};

void PrintTo(const Operation& operation, std::ostream* os) {
    *os << operation.name;
}

// Every operation is run once to count the commands it sends, then again
// with the line dropped after the controller's N-th reply, for N over the
// run: it must fail, clear transferRunning, and leave every program,
// parameter and register the controller held either on the controller or
// in the files it offered. Long runs of value commands are cut at their
// first, middle and last command.
class CardLineLostE2e : public testing::TestWithParam<Operation> {
protected:
    static inline const Lines kParameters = numbered("1", 34);
    static inline const Lines kRegisters = numbered("-", 200);

    // Counting run and every drop run get the same setup so their command sequences line up; the
    // card already holds CP1 and SET1 of both kinds for the receive and delete operations, and the
    // name and list prompts are answered in advance.
    static void prepare(CardRig& rig) {
        rig.sim.store("A", kProgramA);
        rig.sim.store("B", kProgramB);
        rig.setParameters(kParameters);
        rig.setRegisters(kRegisters);
        rig.putOnCard('P', "CP1", {"X 1"});
        rig.putOnCard('A', "SET1", numbered("5", 34));
        rig.putOnCard('R', "SET1", numbered("6", 200));
        auto& hooks = rig.context.hooks;
        hooks.activeEditorProgram = [] {
            return std::optional<ProgramSource>(ProgramSource{kNewProgram, "NEW", true});
        };
        hooks.activeParameterEditor = [] {
            return std::optional(std::make_pair(numbered("7", 34), 17));
        };
        hooks.activeRegisterEditor = [] { return std::optional(numbered("8", 200)); };
        rig.op.names.push_back("NEWSET");
        rig.op.listChoices.push_back({0});
    }

    // Digits are dropped and three characters kept, so "R12S-12" and "R13S-13" both give "RS-" and
    // "QPA R" gives "QPA".
    static std::string kindOf(const std::string& command) {
        std::string kind;
        for (char c : command)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                kind += c;
        return kind.substr(0, 3);
    }

    // The reply counts after which the line drops.
    static std::vector<int> dropPoints(const Lines& heard) {
        std::vector<int> points;
        // Runs of commands of one kind form a group; for each, the 1-based positions of its first,
        // middle and last command are added, skipping repeats, so a group at indices 4 to 9 gives
        // 5, 7 and 10, and a single command gives one point.
        for (std::size_t start = 0; start < heard.size();) {
            std::size_t end = start;
            while (end + 1 < heard.size() && kindOf(heard[end + 1]) == kindOf(heard[start]))
                ++end;
            for (std::size_t i : {start, (start + end) / 2, end})
                if (points.empty() || points.back() < static_cast<int>(i) + 1)
                    points.push_back(static_cast<int>(i) + 1);
            start = end + 1;
        }
        return points;
    }

    static void expectNothingLost(CardRig& rig) {
        // A program counts as kept if it is still on the controller or sits in the backup folder
        // as NAME.apr.
        for (const auto& [name, lines] : {std::pair{"A", kProgramA}, std::pair{"B", kProgramB}}) {
            if (rig.sim.stored(name) == lines)
                continue;
            const auto file = ProgramSource::readFile(rig.folder / (std::string(name) + ".apr"));
            EXPECT_TRUE(file && file->lines == lines) << "program " << name << " lost";
        }
        const auto inFile = [&](const char* file, const Lines& values, int headers) {
            ValueFile read;
            std::string error;
            return read.read(rig.folder / file, error) && read.values == values &&
                   read.headerCount == headers;
        };
        // Parameters must be on the controller or in the parameter backup file with 17 header
        // values; registers likewise, with no header values.
        EXPECT_TRUE(rig.parameters() == kParameters ||
                    inFile(CardBackupFiles::kParameterFile, kParameters, 17))
            << "parameters lost";
        EXPECT_TRUE(rig.registers() == kRegisters ||
                    inFile(CardBackupFiles::kRegisterFile, kRegisters, 0))
            << "registers lost";
    }
};

TEST_P(CardLineLostE2e, FailsAndLosesNothing) {
    Lines heard;
    {
        CardRig rig;
        ASSERT_TRUE(rig.sim.opened);
        prepare(rig);
        // A shorter format time keeps the Format runs quick; both runs use the same value.
        rig.locked([&] { rig.card().formatTime = 100ms; });
        auto transfer = rig.transfer();
        // The undisturbed run must succeed; on failure the last message is printed.
        ASSERT_TRUE(GetParam().run(transfer)) << rig.op.messageTexts().back();
        heard = rig.heard();
    }
    for (const int n : dropPoints(heard)) {
        SCOPED_TRACE("line dropped after reply " + std::to_string(n) + " of " +
                     std::to_string(heard.size()) + " (" + heard[static_cast<std::size_t>(n) - 1] +
                     ")");
        CardRig rig(n);
        ASSERT_TRUE(rig.sim.opened);
        prepare(rig);
        rig.locked([&] { rig.card().formatTime = 100ms; });
        auto transfer = rig.transfer();
        const bool done = GetParam().run(transfer);
        // A drop after the last reply may come after the operation has already finished, so only
        // earlier drops have to fail.
        if (n < static_cast<int>(heard.size())) {
            EXPECT_FALSE(done);
        }
        // Whatever the outcome, the running flag is cleared and every value is kept somewhere.
        EXPECT_FALSE(rig.state.transferRunning);
        expectNothingLost(rig);
    }
}

// One case per card operation; Format is a delete of CardKind::All.
INSTANTIATE_TEST_SUITE_P(
    EveryOperation, CardLineLostE2e,
    testing::Values(
        Operation{"SendProgram", [](CardTransfer& card) { return card.SendProgramToCard(); }},
        Operation{"SendParameters", [](CardTransfer& card) { return card.SendParametersToCard(); }},
        Operation{"SendRegisters", [](CardTransfer& card) { return card.SendRegistersToCard(); }},
        Operation{"ReceiveProgram",
                  [](CardTransfer& card) { return card.ReceiveProgramFromCard(); }},
        Operation{"ReceiveParameters",
                  [](CardTransfer& card) { return card.ReceiveParametersFromCard(); }},
        Operation{"ReceiveRegisters",
                  [](CardTransfer& card) { return card.ReceiveRegistersFromCard(); }},
        Operation{"DeleteProgram",
                  [](CardTransfer& card) { return card.DeleteOnCard(CardKind::Program); }},
        Operation{"Format", [](CardTransfer& card) { return card.DeleteOnCard(CardKind::All); }}),
    [](const testing::TestParamInfo<Operation>& p) { return p.param.name; });

} // namespace

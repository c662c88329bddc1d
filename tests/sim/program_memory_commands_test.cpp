// The simulated program memory and program runs, command by command, in
// each family's layout.
#include "link/command_frame.h"
#include "program_memory.h"
#include "program_run.h"
#include "sim_test_helpers.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::sim;
using namespace quendal::sim::test;

namespace {

// One command to controller '0' (no address for PRQ-alpha); the status byte and reply text.
std::pair<char, std::string> ask(SimBus& bus, const std::string& command) {
    // Builds the frame for the bus's dialect, with address '0' in front except on PRQ-alpha, and
    // passes it through the bus. The reply is parsed with checksum handling off.
    const ControllerType type = bus.dialect();
    const std::string body = type == ControllerType::PrqAlpha ? command : "0" + command;
    const std::string reply = roundTrip(bus, frame(body, type));
    const ParsedReply parsed = ParseReply(reply, type, false);
    return {parsed.status, parsed.text};
}

// Per-family expectations: the directory text for DEMO, and how many bytes come before and after
// the two 32-character lines in one "J" listing.
struct Layout {
    ControllerType type;
    std::string entry;      // directory entry of DEMO with 2 lines
    std::size_t head, tail; // around the 32-character lines of the "J" listing
};

class ProgramMemoryLayout : public testing::TestWithParam<Layout> {};

TEST_P(ProgramMemoryLayout, DirectoryAndListing) {
    const Layout layout = GetParam();
    SimBus bus;
    bus.addController(layout.type, '0');
    bus.controller(0).state<ProgramMemory>().store("DEMO", {"MA 1", "WA 2"});

    // "IP1" gives the first directory entry in the family's layout; the store holds only DEMO, so
    // "IP2" is past the end.
    EXPECT_EQ(ask(bus, "IP1"), std::make_pair(ctl::ACK, layout.entry));
    EXPECT_EQ(ask(bus, "IP2").first, ctl::NAK) << "NAK after the last entry";
    // Opening DEMO for reading answers "O" with its line count, 2; an unknown program answers "F".
    EXPECT_EQ(ask(bus, "QPDEMO R"), std::make_pair(ctl::ACK, std::string("O2")));
    EXPECT_EQ(ask(bus, "QPNONE R").second, "F");
    // VKL hands out the listing one line per "J": each line, then an EOT character, then an empty
    // ACK, then a NAK once reading is over.
    if (layout.type == ControllerType::Vkl) {
        EXPECT_EQ(ask(bus, "QPDEMO R").second, "O2");
        EXPECT_EQ(ask(bus, "J").second, "MA 1");
        EXPECT_EQ(ask(bus, "J").second, "WA 2");
        EXPECT_EQ(ask(bus, "J").second, "\x04");
        EXPECT_EQ(ask(bus, "J"), std::make_pair(ctl::ACK, std::string()));
        EXPECT_EQ(ask(bus, "J").first, ctl::NAK) << "nothing is being read any more";
    } else {
        // The other families return the whole listing in one "J". For QRA/WRA that is 9 + 2×32 + 2
        // = 75 bytes, with each line padded with spaces to 32.
        ask(bus, "QPDEMO R");
        const std::string listing = ask(bus, "J").second;
        ASSERT_EQ(listing.size(), layout.head + 64 + layout.tail);
        EXPECT_EQ(listing.substr(layout.head, 32), "MA 1" + std::string(28, ' '));
        EXPECT_EQ(listing.substr(layout.head + 32, 32), "WA 2" + std::string(28, ' '));
    }
    EXPECT_EQ(ask(bus, "QPDEMO N2R").second, "WA 2");
    EXPECT_EQ(ask(bus, "QPDEMO N3R").first, ctl::NAK);
}

INSTANTIATE_TEST_SUITE_P(
    Families, ProgramMemoryLayout,
    testing::Values(Layout{ControllerType::QraWra, "DEMO     2", 9, 2},
                    Layout{ControllerType::Vkl, "DEMO", 0, 0},
                    Layout{ControllerType::PrqAlpha, "DEMO   2", 7, 4}),
    [](const testing::TestParamInfo<Layout>& p) { return std::string(controllerTypeName(p.param.type)); });

// Program memory is limited to two programs, so the last step can fill it. The upload block is
// ACK, ETB, the name in an 8-character field, one 32-character line and EOT.
TEST(ProgramMemoryCommands, UploadOverwriteFullDeleteAndAutorun) {
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0');
    ProgramMemory& memory = bus.controller(0).state<ProgramMemory>();
    memory.capacity = 2;
    const std::string block = std::string("\x06\x17") + "P1      " + "MA 1" + std::string(28, ' ') + "\x04";

    // "O" lets the upload of the new P1 go ahead, and the block that follows is stored as one
    // line.
    EXPECT_EQ(ask(bus, "QPP1 S1").second, "O");
    EXPECT_EQ(ask(bus, block).first, ctl::ACK);
    EXPECT_EQ(*memory.find("P1"), std::vector<std::string>{"MA 1"});

    // P1 now exists, so the request answers "V". After "N" declines, the same block is refused and
    // P1 keeps its content.
    EXPECT_EQ(ask(bus, "QPP1 S1").second, "V");
    EXPECT_EQ(ask(bus, "N").first, ctl::ACK);
    EXPECT_EQ(ask(bus, block).first, ctl::NAK) << "declined: the data is not taken";
    EXPECT_EQ(ask(bus, "QPP1 S1").second, "V");
    // After this second "V", a "J" is answered with "O".
    EXPECT_EQ(ask(bus, "J").second, "O");

    // P1 and P2 fill the capacity of 2, so opening a third program for writing answers "K".
    memory.store("P2", {"X"});
    EXPECT_EQ(ask(bus, "QPP3 S1").second, "K");

    // "IBS" takes only a stored program, and "IBR" reads the choice back. Deleting P2 clears it,
    // and "QDP*.*" deletes every program.
    EXPECT_EQ(ask(bus, "IBSP2").first, ctl::ACK);
    EXPECT_EQ(ask(bus, "IBSP9").first, ctl::NAK);
    EXPECT_EQ(ask(bus, "IBR").second, "P2");
    EXPECT_EQ(ask(bus, "QDPP2").first, ctl::ACK);
    EXPECT_EQ(ask(bus, "IBR").second, "") << "the deleted program is no longer started";
    EXPECT_EQ(ask(bus, "QDP*.*").first, ctl::ACK);
    EXPECT_TRUE(memory.programs().empty());
}

TEST(ProgramMemoryCommands, VklUploadInBlocksUpToEot) {
    SimBus bus;
    bus.addController(ControllerType::Vkl, '0');
    // Worked size: ETB (1) + name field (8) + 250 'A' + CR + "B" + CR = 262 bytes. It is padded
    // with EOT to 512 and sent as two 256-byte blocks.
    std::string data = std::string("\x17") + "V1      " + std::string(250, 'A') + "\r" + "B\r";
    data.resize(512, '\x04');
    EXPECT_EQ(ask(bus, "QPV1 S253").second, "O");
    EXPECT_EQ(ask(bus, data.substr(0, 256)).first, ctl::ACK);
    // After the first block the program is not stored yet; it appears only once the block holding
    // the EOT arrives.
    EXPECT_FALSE(bus.controller(0).state<ProgramMemory>().find("V1")) << "not complete yet";
    EXPECT_EQ(ask(bus, data.substr(256)).first, ctl::ACK);
    const auto* lines = bus.controller(0).state<ProgramMemory>().find("V1");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{std::string(250, 'A'), "B"}));
    // The same name opened for writing again now answers "E".
    EXPECT_EQ(ask(bus, "QPV1 S3").second, "E");
}

TEST(ProgramRun, LinesAtAStepsPaceBreakpointsAndErrors) {
    ProgramRun run;
    run.lineTime = std::chrono::milliseconds(10);
    const Clock::time_point t0{std::chrono::hours(1)};
    using std::chrono::milliseconds;
    run.breakpoints = {4};
    run.start("P", {"A", "B", " C", "D", "E"}, t0, false);
    EXPECT_EQ(run.runStateText(), "0") << "running freely, not in step mode";
    // While a program runs the last status digit is 1; once it ends, all eight digits are 0.
    EXPECT_EQ(run.statusText(), "00000001");
    run.advance(t0 + milliseconds(25));
    EXPECT_EQ(run.executed(), (std::vector<int>{1, 2}));
    EXPECT_EQ(run.line(), 3);
    EXPECT_EQ(run.position(), 2);
    run.advance(t0 + milliseconds(100));
    EXPECT_EQ(run.runStateText(), "2") << "stands at the breakpoint";
    EXPECT_EQ(run.line(), 4);
    EXPECT_EQ(run.statusText(), "00000001");
    run.step(t0 + milliseconds(100));
    EXPECT_EQ(run.runStateText(), "1") << "a step is being carried out";
    run.advance(t0 + milliseconds(200));
    EXPECT_EQ(run.line(), 5);
    EXPECT_EQ(run.runStateText(), "2");
    run.resume(t0 + milliseconds(200));
    run.advance(t0 + milliseconds(300));
    EXPECT_EQ(run.runStateText(), "0");
    EXPECT_EQ(run.executed(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(run.statusText(), "00000000");

    run.breakpoints.clear();
    run.errorLine = 2;
    run.start("P", {"A", "  XX 1"}, t0, false);
    run.advance(t0 + milliseconds(100));
    EXPECT_EQ(run.statusText(), "00010000");
    EXPECT_EQ(run.errorAtLine(), 2);
    EXPECT_EQ(run.errorPosition(), 3);
    run.clearErrors();
    EXPECT_EQ(run.statusText(), "00000000");

    // A generated program moves the axes.
    run.errorLine = 0;
    run.start("P", {"IS", "XP20S1.5 YP20S-2", "X10.000 Y5.000 H", "KR3 KS0 KW90", "X-1 Y0", "IR"}, t0,
              false);
    run.advance(t0 + milliseconds(100));
    // The quarter arc of radius 3 from 0° moves by (-3, +3).
    EXPECT_DOUBLE_EQ(run.x, 7.5);
    EXPECT_DOUBLE_EQ(run.y, 6.0);

    run.powerStageErrorAfter = milliseconds(15);
    run.start("P", {"A", "B", "C"}, t0, false);
    run.advance(t0 + milliseconds(100));
    EXPECT_EQ(run.statusText(), "00001000");
    EXPECT_EQ(run.executed(), std::vector<int>{1});
}

} // namespace

// A program generated from a drawing, run on the simulated controller: the
// positions it reports follow the path, arcs included.
#include "command_families.h"
#include "motion/program_generator.h"
#include "program_memory.h"
#include "sim_bus.h"
#include "sim_command_table.h"
#include "sim_controller.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace quendal;
using namespace quendal::sim;
using namespace std::chrono_literals;

namespace {

// Fixture with its own command table, filled with every command family, and one QRA/WRA controller
// at address '0', used without a bus frame. `ask` reports any status other than ACK as a test
// failure, naming the command.
class MotionCommandsTest : public testing::Test {
protected:
    std::string ask(const std::string& command, Clock::time_point now) {
        const SimReply reply = table.dispatch(controller, bus, command, now);
        EXPECT_EQ(reply.status, ctl::ACK) << command;
        return reply.text;
    }

    SimCommandTable table = [] {
        SimCommandTable t;
        CommandFamilies::installAll(t);
        return t;
    }();
    SimBus bus;
    SimController controller{ControllerType::QraWra, '0', 9600};
    Clock::time_point t0{};
};

TEST_F(MotionCommandsTest, GeneratedProgramDrivesThePositionsAlongThePath) {
    const std::vector<CDrawObj> drawing{
        CDrawObj::line({100, 200}, {1100, 200}),
        CDrawObj::arc(CDrawObj::ArcCcw, {1100, 700}, 500, 270, 90), // ends at (1600, 700)
        CDrawObj::line({1600, 700}, {1600, 1700}),
    };
    const auto program = ProgramGenerator::generate(drawing, NumberFormat(3), true);
    controller.state<ProgramMemory>().store("PATH", program.lines);

    // Before any run, the X position reads 0.
    EXPECT_EQ(ask("XP20R", t0), "0");
    // The run starts at t0. The times below fall halfway between line steps, so each query sees a
    // whole number of lines done.
    ask("QPPATH N1A", t0);
    // One line every 10 ms: "IS", start point, line, arc.
    EXPECT_EQ(ask("XP20R", t0 + 25ms), "100");
    EXPECT_EQ(ask("XP20R", t0 + 35ms), "1100");
    EXPECT_EQ(ask("XP20R", t0 + 45ms), "1600");
    EXPECT_EQ(ask("YP20R", t0 + 45ms), "700");
    EXPECT_EQ(ask("YP20R", t0 + 1s), "1700");
}

TEST_F(MotionCommandsTest, AxisCountAndArcSupportOfTheQraIndexer) {
    // The simulated QRA indexer reports two axes, and its IVIR text carries the indexer name
    // checked below.
    EXPECT_EQ(ask("IAR", t0), "2");
    EXPECT_NE(ask("IVIR", t0).find("PCL 6025"), std::string::npos);
}

} // namespace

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

    EXPECT_EQ(ask("XP20R", t0), "0");
    ask("QPPATH N1A", t0);
    // One line every 10 ms: "IS", start point, line, arc.
    EXPECT_EQ(ask("XP20R", t0 + 25ms), "100");
    EXPECT_EQ(ask("XP20R", t0 + 35ms), "1100");
    EXPECT_EQ(ask("XP20R", t0 + 45ms), "1600");
    EXPECT_EQ(ask("YP20R", t0 + 45ms), "700");
    EXPECT_EQ(ask("YP20R", t0 + 1s), "1700");
}

TEST_F(MotionCommandsTest, AxisCountAndArcSupportOfTheQraIndexer) {
    EXPECT_EQ(ask("IAR", t0), "2");
    EXPECT_NE(ask("IVIR", t0).find("PCL 6025"), std::string::npos);
}

struct FactorCase {
    ControllerType type;
    const char* written;
    const char* read;
};

class AxisFactorTest : public testing::TestWithParam<FactorCase> {};

// The axis factor keeps the controller's three decimals, however it was
// written; the motion creator takes its number format from them.
TEST_P(AxisFactorTest, ReadsBackWithTheControllersDecimals) {
    const FactorCase& c = GetParam();
    SimCommandTable table;
    CommandFamilies::installAll(table);
    SimBus bus;
    SimController controller{c.type, '0', 9600};
    auto ask = [&](const std::string& command) {
        const SimReply reply = table.dispatch(controller, bus, command, Clock::time_point{});
        EXPECT_EQ(reply.status, ctl::ACK) << command;
        return reply.text;
    };
    EXPECT_EQ(ask("1P3R"), "1.000");
    ask(std::string("2P3S") + c.written);
    EXPECT_EQ(ask("2P3R"), c.read);
    EXPECT_EQ(ask("1P3R"), "1.000");
    ask(std::string("1P2S") + c.written); // a parameter of whole numbers keeps what was written
    EXPECT_EQ(ask("1P2R"), c.written);
}

INSTANTIATE_TEST_SUITE_P(Values, AxisFactorTest,
                         testing::Values(FactorCase{ControllerType::QraWra, "4", "4.000"},
                                         FactorCase{ControllerType::QraWra, "0.5", "0.500"},
                                         FactorCase{ControllerType::Vkl, "2.5", "2.500"},
                                         FactorCase{ControllerType::Vkl, "0.0254", "0.025"},
                                         FactorCase{ControllerType::PrqAlpha, "-12.25", "-12.250"},
                                         FactorCase{ControllerType::PrqAlpha, "1.000", "1.000"},
                                         FactorCase{ControllerType::QraWra, "x4",
                                                    "x4"})); // not a number: as written

} // namespace

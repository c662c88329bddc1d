/*
 * Checks the simulated parameter and register memory directly and over the bus. A table of command
 * texts gives the expected accept flag and reply for each, QDR resets register values, and a
 * PrqAlpha memory declines commands of other families. On the bus, a controller at address 3
 * answers framed parameter and register commands beside a command of another family, and register
 * writes reach the memory that the command family holds.
 */
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "sim_bus.h"

#include <gtest/gtest.h>

namespace quendal::sim {
namespace {

TEST(ParameterRegisterMemory, AnswersItsCommands) {
    ParameterRegisterMemory vkl(ControllerType::Vkl, 2);
    struct Case {
        const char* command;
        bool accepted;
        const char* reply;
    } cases[] = {
        {"S", true, "2"},
        {"1P14R", true, "20000"},   // run frequency from the default file
        {"2P7R", true, "400000"},
        {"XP48R", true, "1"},       // power stage variant
        {"YP49R", true, "35"},      // temperature
        {"1P20R", true, "0"},
        {"2P17S4000", true, ""},
        {"2P17R", true, "4000"},
        {"3P1R", false, ""},        // no third axis
        {"1P65R", false, ""},
        {"R12S-500", true, ""},
        {"R12R", true, "-500"},
        {"R1000R", true, "0"},
        {"R1001R", false, ""},
        {"1P21S0 2P21S0 ", true, ""},
        {"SA", true, ""},
    };
    // A refused command still yields a reply object, so handle returns a value for every case in
    // the table; only commands of another family return none.
    for (const Case& c : cases) {
        const auto reply = vkl.handle(c.command);
        ASSERT_TRUE(reply) << c.command;
        EXPECT_EQ(reply->accepted, c.accepted) << c.command;
        EXPECT_EQ(reply->text, c.reply) << c.command;
    }
    // After QDR, register 12, written as -500 above, reads 0 again.
    vkl.handle("QDR");
    EXPECT_EQ(vkl.registerValue(12), "0");
}

TEST(ParameterRegisterMemory, LeavesOtherFamiliesAlone) {
    // PrqAlpha memory answers none of these commands, so handle returns an empty optional for
    // each. Its register bank is 200 long, against the 1000 that Vkl reads up to above.
    ParameterRegisterMemory alpha(ControllerType::PrqAlpha, 1);
    for (const char* command : {"SAPROG1", "SM", "SP", "IAR", "QP", "IVR", "RST", "P"})
        EXPECT_FALSE(alpha.handle(command)) << command;
    EXPECT_EQ(alpha.registerCount(), 200);
    EXPECT_EQ(alpha.parameter(1, 3), "1.000");
    EXPECT_EQ(alpha.parameter(1, 21), "0");
}

TEST(ParameterRegisterCommands, AnswerOnTheBusBesideOtherFamilies) {
    SimBus bus;
    SimController& controller = bus.addController(ControllerType::QraWra, '3');
    SimLine line = bus.newLine();
    const auto ask = [&](std::string_view frame) {
        bus.receive(line, frame, std::chrono::steady_clock::now());
        return line.output.takeDue(std::chrono::steady_clock::now() + std::chrono::hours(1));
    };
    // A command frame is STX, address, command, ETX, CR LF. The reply puts the ACK byte after STX
    // and carries no address. takeDue with a time an hour ahead collects every queued reply,
    // whatever pacing the bus applies.
    EXPECT_EQ(ask("\x02" "3S\x03\r\n"), "\x02\x06" "2\x03\r\n");
    EXPECT_EQ(ask("\x02" "3XP3R\x03\r\n"), "\x02\x06" "1.000\x03\r\n");
    EXPECT_EQ(ask("\x02" "3R7S12\x03\r\n"), "\x02\x06\x03\r\n");
    // IVR belongs to another family and is answered by it on the same controller, so only the
    // first bytes are compared.
    EXPECT_EQ(ask("\x02" "3IVR\x03\r\n").substr(0, 5), "\x02\x06QRA");
    // The register write made over the bus lands in the same memory that memoryOf returns for this
    // controller.
    EXPECT_EQ(ParameterRegisterCommands::memoryOf(controller).registerValue(7), "12");
}

} // namespace
} // namespace quendal::sim

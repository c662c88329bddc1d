// The simulated controller's password: what a locked controller refuses,
// and what the password commands do.
#include "command_families.h"
#include "controller_protection.h"
#include "password_options.h"
#include "program_memory.h"
#include "sim_bus.h"
#include "sim_command_table.h"
#include "sim_controller.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::sim;

namespace {

// Fixture with every command family installed and one QRA/WRA controller at address '0'.
// `accepted` is true only for an ACK, and `reply` returns the text whatever the status.
class PasswordCommandsTest : public testing::Test {
protected:
    bool accepted(const std::string& command) {
        return table.dispatch(controller, bus, command).status == ctl::ACK;
    }
    std::string reply(const std::string& command) {
        return table.dispatch(controller, bus, command).text;
    }
    ControllerProtection& protection() { return controller.state<ControllerProtection>(); }

    SimCommandTable table = [] {
        SimCommandTable t;
        CommandFamilies::installAll(t);
        return t;
    }();
    SimBus bus;
    SimController controller{ControllerType::QraWra, '0', 9600};
};

// One command and the protection areas it touches, as the bits of ControllerProtection's area
// constants; 0 means unguarded.
struct GuardCase {
    const char* command;
    int area;
};

class GuardedCommands : public testing::TestWithParam<GuardCase> {};

TEST_P(GuardedCommands, BelongToTheirArea) {
    EXPECT_EQ(ControllerProtection::areaOf(GetParam().command, ControllerType::Vkl),
              GetParam().area)
        << GetParam().command;
}

// Every case is classified for the VKL family. "1P40S3 R1R" carries a parameter write and a
// register read, so its area is the OR of both bits. Live readings such as "XP20R" touch no area.
INSTANTIATE_TEST_SUITE_P(
    Commands, GuardedCommands,
    testing::Values(GuardCase{"QPMAIN S12", ControllerProtection::Programs},
                    GuardCase{"QPMAIN R", ControllerProtection::Programs},
                    GuardCase{"QDPMAIN", ControllerProtection::Programs},
                    GuardCase{"1P40R", ControllerProtection::Parameters},
                    GuardCase{"XP14S500", ControllerProtection::Parameters},
                    GuardCase{"SA", ControllerProtection::Parameters},
                    GuardCase{"R12R", ControllerProtection::Registers},
                    GuardCase{"R3S-5", ControllerProtection::Registers},
                    GuardCase{"QDR", ControllerProtection::Registers},
                    GuardCase{"1P40S3 R1R",
                              ControllerProtection::Parameters | ControllerProtection::Registers},
                    // live readings and everything else pass
                    GuardCase{"XP20R", 0}, GuardCase{"1P48R", 0}, GuardCase{"YP49R", 0},
                    GuardCase{"1P50R", 0}, GuardCase{"IP1", 0}, GuardCase{"IVR", 0},
                    GuardCase{"PWR", 0}, GuardCase{"1+500", 0}, GuardCase{"SB", 0}));

TEST_F(PasswordCommandsTest, LockedControllerRefusesOnlyItsProtectedAreas) {
    controller.state<ProgramMemory>().store("MAIN", {"VA1000"});
    protection().setPassword("geheim");
    protection().setProtection(ControllerProtection::Programs | ControllerProtection::Registers);
    // PWR answers two digits here: "0" and then 5, the Programs|Registers mask that the options
    // test also gets for "programs,registers". After a correct "PA" the first digit becomes 1.
    EXPECT_EQ(reply("PWR"), "05");
    EXPECT_FALSE(accepted("QPMAIN R"));
    EXPECT_FALSE(accepted("R1S5"));
    EXPECT_TRUE(accepted("1P14R"));
    EXPECT_TRUE(accepted("IP1"));
    // PWS is refused while the controller is locked, even though no protected area is involved.
    EXPECT_FALSE(accepted("PWS0")) << "only an enabled controller changes its protection";

    EXPECT_FALSE(accepted("PAfalsch"));
    EXPECT_TRUE(accepted("PAgeheim"));
    EXPECT_EQ(reply("PWR"), "15");
    EXPECT_TRUE(accepted("R1S5"));
    EXPECT_EQ(reply("QPMAIN R"), "O1");

    // A volatile reset drops the unlock but keeps the password and protection, so PWR is "05"
    // again and register reads are refused.
    controller.resetVolatileState();
    EXPECT_EQ(reply("PWR"), "05") << "a reset locks it again";
    EXPECT_FALSE(accepted("R1R"));
}

TEST_F(PasswordCommandsTest, ChangeAndDeleteOnlyWhileEnabled) {
    protection().setPassword("alt");
    // Changing the password ("PS") needs an enabled controller, so it fails before "PAalt".
    EXPECT_FALSE(accepted("PSneu"));
    EXPECT_TRUE(accepted("PAalt"));
    EXPECT_FALSE(accepted("PS")) << "an empty password is set with \"PS \" only";
    // A nine-digit password is refused, while "neu" is accepted.
    EXPECT_FALSE(accepted("PS123456789"));
    EXPECT_TRUE(accepted("PSneu"));
    // Protection 7 sets all three area bits and is taken; 8 is refused, and the value stays 7.
    EXPECT_TRUE(accepted("PWS7"));
    EXPECT_FALSE(accepted("PWS8"));
    EXPECT_EQ(protection().protection(), 7);
    EXPECT_TRUE(accepted("PS "));
    EXPECT_FALSE(protection().hasPassword());
    // With the password deleted, the reset leaves the controller enabled, so PWR gives "17" rather
    // than "07".
    controller.resetVolatileState();
    EXPECT_EQ(reply("PWR"), "17");
}

TEST_F(PasswordCommandsTest, PrqAlphaHasNoPasswordFunction) {
    // The PRQ-alpha family answers NAK to every password command, whether it reads, unlocks, sets
    // or protects.
    SimController prq{ControllerType::PrqAlpha, '0', 9600};
    for (const char* command : {"PWR", "PAx", "PS ", "PWS1"})
        EXPECT_EQ(table.dispatch(prq, bus, command).status, ctl::NAK) << command;
}

TEST(PasswordOptions, ProtectListAndPasswordFile) {
    PasswordOptions options;
    std::string error;
    // The list "programs,registers" gives 5, the same bits as Programs|Registers above. A trailing
    // comma makes the list invalid.
    EXPECT_TRUE(options.take("--protect", "programs,registers", error));
    EXPECT_EQ(options.protection, 5);
    EXPECT_FALSE(options.take("--protect", "programs,", error));
    // An unreadable password file fails, with "cannot read" in the error text.
    EXPECT_FALSE(options.take("--password-file", "/nonexistent/pw", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

} // namespace

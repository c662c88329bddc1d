// Controller password: the permission state and the dialog's procedures on
// the simulated controller, which keeps the password and enforces it.
#include "app/power_string_ids.h"
#include "app/string_table.h"
#include "controller_protection.h"
#include "in_process_sim.h"
#include "link/controller_link.h"
#include "live/direct_mode.h"
#include "live/passwort.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;

namespace {

using Strings = std::vector<std::string>;
using Lamps = std::array<Lamp, 4>;

// A PWR reply and what should follow from it: the enabled flag, four lamps and the three tick
// boxes in the order Programs, Parameters, Registers.
struct StateCase {
    const char* reply;
    bool enabled;
    Lamps lamps;
    std::array<bool, 3> ticked;
};

class PasswordStateCases : public testing::TestWithParam<StateCase> {};

TEST_P(PasswordStateCases, LampsAndBoxesFollowThePwrReply) {
    const StateCase& c = GetParam();
    // parse reads the first digit as enabled and the second as the protection sum; spaces between
    // them are skipped, as "0 5" shows.
    const auto state = PasswordState::parse(c.reply);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->enabled, c.enabled);
    EXPECT_EQ(state->lamps(), c.lamps);
    EXPECT_EQ(state->ticked(PasswordState::Programs), c.ticked[0]);
    EXPECT_EQ(state->ticked(PasswordState::Parameters), c.ticked[1]);
    EXPECT_EQ(state->ticked(PasswordState::Registers), c.ticked[2]);
}

constexpr Lamp G = Lamp::Green, R = Lamp::Red, N = Lamp::Grey;

INSTANTIATE_TEST_SUITE_P(
    Replies, PasswordStateCases,
    testing::Values(StateCase{"05", false, {N, R, G, R}, {false, false, false}},
                    StateCase{"0 5", false, {N, R, G, R}, {false, false, false}},
                    StateCase{"00", false, {N, G, G, G}, {false, false, false}},
                    StateCase{"12", true, {G, G, G, G}, {true, false, true}},
                    StateCase{"17", true, {G, G, G, G}, {false, false, false}}));

TEST(PasswordState, RepliesWithoutDigitsAreNotAState) {
    // Empty text, no digit, or any other non-space character next to the digits gives no state.
    for (const char* reply : {"", "x", "1x", "?5"})
        EXPECT_FALSE(PasswordState::parse(reply)) << reply;
}

TEST(PasswordState, UntickedBoxesAreProtected) {
    // Each unticked box adds its bit: programs 1 + registers 4 = 5.
    EXPECT_EQ(PasswordState::protectionOf(false, true, false), 5);
    EXPECT_EQ(PasswordState::protectionOf(true, true, true), 0);
    EXPECT_EQ(PasswordState::protectionOf(false, false, false), 7);
}

TEST(PasswordState, AreaListsBothWays) {
    EXPECT_EQ(PasswordState::areasOf("programs,registers"), 5);
    EXPECT_EQ(PasswordState::areasOf("registers,parameters,programs"), 7);
    EXPECT_EQ(PasswordState::areasOf("none"), 0);
    // Empty text, a trailing comma, a singular name and "none" mixed with an area are all refused.
    for (const char* bad : {"", "programs,", "program", "none,programs"})
        EXPECT_EQ(PasswordState::areasOf(bad), std::nullopt) << bad;
    EXPECT_EQ(PasswordState::areaNames(5), "programs, registers");
    EXPECT_EQ(PasswordState::areaNames(0), "none");
}

TEST(Passwort, AcceptablePasswordsFitAFrame) {
    // Eight characters are accepted and nine refused, as are a space, a control byte and non-ASCII
    // bytes. Empty passes here, but change still refuses it.
    EXPECT_TRUE(Passwort::acceptable("Ab3$-_.!"));
    EXPECT_TRUE(Passwort::acceptable(""));
    EXPECT_FALSE(Passwort::acceptable("123456789"));
    EXPECT_FALSE(Passwort::acceptable("a b"));
    EXPECT_FALSE(Passwort::acceptable(std::string("a\x03") + "b"));
    EXPECT_FALSE(Passwort::acceptable("\xc3\xa4"));
}

class PasswortTest : public testing::Test {
protected:
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        sim.addController(ControllerType::QraWra);
        ASSERT_TRUE(sim.attach(link));
    }
    sim::ControllerProtection& protection() {
        // Changes the simulated controller's own protection directly, without any link traffic.
        return sim.controller().state<sim::ControllerProtection>();
    }
    void lockWith(const std::string& secret, int bits) {
        protection().setPassword(secret);
        protection().setProtection(bits);
    }
    Strings shown() const { return op.messageTexts(); }

    InProcessSim sim;
    ScriptedOperator op;
    ControllerLink link{op, sim.clock};
    Passwort password{link};
};

TEST_F(PasswortTest, LockedControllerShowsItsProtection) {
    lockWith("geheim", 5);
    ASSERT_EQ(password.readState(), Passwort::Outcome::Done);
    EXPECT_FALSE(password.controlsEnabled());
    EXPECT_EQ(password.state().lamps(), (Lamps{N, R, G, R}));
}

TEST_F(PasswortTest, WrongPasswordIsToldAndTheStateNotReread) {
    lockWith("geheim", 1);
    sim.clearCommands();
    // A refused password sends only PA, with no PWR reread.
    EXPECT_EQ(password.enter("falsch"), Passwort::Outcome::Refused);
    EXPECT_EQ(shown(), (Strings{"Wrong Password!"}));
    EXPECT_EQ(op.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(sim.commands(), (Strings{"PAfalsch"}));
}

TEST_F(PasswortTest, RightPasswordEnablesThenChangeAndDelete) {
    lockWith("geheim", 7);
    ASSERT_EQ(password.enter("geheim"), Passwort::Outcome::Done);
    EXPECT_TRUE(password.controlsEnabled());
    EXPECT_EQ(password.state().lamps(), (Lamps{G, G, G, G}));

    ASSERT_EQ(password.change("neu", "neu"), Passwort::Outcome::Done);
    // After the reset the controller is locked again, so the old password is now refused.
    sim.controller().resetVolatileState(); // a reset locks it again
    EXPECT_EQ(password.enter("geheim"), Passwort::Outcome::Refused);
    ASSERT_EQ(password.enter("neu"), Passwort::Outcome::Done);

    ASSERT_EQ(password.remove(), Passwort::Outcome::Done);
    sim.controller().resetVolatileState();
    ASSERT_EQ(password.readState(), Passwort::Outcome::Done);
    EXPECT_TRUE(password.controlsEnabled()) << "without a password nothing is locked";
    // The trace shows that enter rereads with PWR only when it succeeds and change never rereads.
    // remove sends "PS " (a space for no password) and then PWR, and the last PWR is from
    // readState.
    EXPECT_EQ(sim.commands(), (Strings{"PAgeheim", "PWR", "PSneu", "PAgeheim", "PAneu", "PWR",
                                       "PS ", "PWR", "PWR"}));
}

TEST_F(PasswortTest, ChangeChecksBeforeSending) {
    lockWith("geheim", 0);
    ASSERT_EQ(password.enter("geheim"), Passwort::Outcome::Done);
    sim.clearCommands();
    // All three are caught before anything is sent: unequal entries, empty, and "zu lang!", which
    // has a space. That gives three messages.
    EXPECT_EQ(password.change("eins", "zwei"), Passwort::Outcome::Invalid);
    EXPECT_EQ(password.change("", ""), Passwort::Outcome::Invalid);
    EXPECT_EQ(password.change("zu lang!", "zu lang!"), Passwort::Outcome::Invalid);
    EXPECT_TRUE(sim.commands().empty());
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown()[0], tr(sid::PasswordsDiffer));
    EXPECT_EQ(shown()[1], tr(sid::PasswordEmpty));
}

TEST_F(PasswortTest, ChangeOnALockedControllerIsRefused) {
    lockWith("geheim", 0);
    EXPECT_EQ(password.change("neu", "neu"), Passwort::Outcome::Refused);
    EXPECT_EQ(shown(), (Strings{"Password could not be changed!"}));
}

TEST_F(PasswortTest, SetPermissionSendsTheSumAndShowsWhatTheControllerTook) {
    ASSERT_EQ(password.readState(), Passwort::Outcome::Done);
    sim.clearCommands();
    const int bits = PasswordState::protectionOf(false, true, false);
    // setProtection sends the sum with PWS and rereads with PWR. The state shows the value the
    // controller kept.
    ASSERT_EQ(password.setProtection(bits), Passwort::Outcome::Done);
    EXPECT_EQ(sim.commands(), (Strings{"PWS5", "PWR"}));
    EXPECT_EQ(protection().protection(), 5);
    EXPECT_EQ(password.state().protection, 5);
}

TEST_F(PasswortTest, RefusedPermissionIsReportedNotTakenForDone) {
    lockWith("geheim", 2); // locked: the controller refuses "PWS"
    // A refused PWS is reported and the state keeps the controller's 2.
    EXPECT_EQ(password.setProtection(0), Passwort::Outcome::Refused);
    EXPECT_EQ(shown(), (Strings{tr(sid::PermissionNotSet)}));
    EXPECT_EQ(password.state().protection, 2);
}

TEST_F(PasswortTest, ControllerWithoutPasswordFunction) {
    sim.bus.setMisbehaviour({.nakEverything = true});
    EXPECT_EQ(password.readState(), Passwort::Outcome::Refused);
    // The expected text stays German even though English was chosen in SetUp.
    EXPECT_EQ(shown(), (Strings{"Passwort Funktion nicht implementiert, Abbruch!"}));
}

TEST_F(PasswortTest, DirectModeSendsAPasswordButDoesNotKeepIt) {
    lockWith("geheim", 1);
    DirectMode direct(link);
    for (const std::string typed : {"IVR", "PAgeheim", "psneu", "PWR"}) {
        direct.remember(typed);
        // Each command is remembered as typed and then sent without upper-casing.
        ASSERT_TRUE(direct.send(typed, false));
    }
    // Password commands leave no trace in the history, also in lower case ("psneu"). The rest
    // stays newest first, and the controller still has a password.
    EXPECT_EQ(direct.history(), (Strings{"PWR", "IVR"}));
    EXPECT_TRUE(protection().enabled());
}

} // namespace

/*
 * Tests ControllerSearch, which hunts for a controller by stepping through bus addresses and baud
 * rates, against a BusController fake attached to a ControllerLink that runs on a ManualClock. The
 * fixture wires the search's hooks to record each chosen address index, each stored port parameter
 * string and each time the connection is shown, and it passes an optional cancel predicate
 * through. Every test opens the port with TogglePort before searching, because with the port
 * closed the search does not start. Results are read from the returned Result, the link's fields,
 * the ScriptedOperator's progress strings and messages, and the fake's lists of opened parameters
 * and heard commands.
 */
#include "app/app_state.h"
#include "app/string_table.h"
#include "bus_controller.h"
#include "link/bus_address.h"
#include "link/controller_search.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quendal;
using namespace quendal::test;

namespace {

class ControllerSearchTest : public testing::Test {
protected:
    // English is set so that message and status texts can be compared literally. The type is set
    // here because the tests do not restore it from settings. Attaching the fake to the link and
    // clock is what lets controller.opened and controller.heard record the link's traffic.
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        link.controllerType = ControllerType::QraWra;
        controller.attach(link, clock);
    }

    // Each call builds a fresh ControllerSearch over the same link and operator, so the second
    // search in a test sees whatever state the first one left. When no predicate is passed, the
    // search runs to its end, as the no-controller test shows with all 112 steps.
    ControllerSearch::Result search(std::function<bool()> cancelled = {}) {
        ControllerSearch::Hooks hooks;
        // The index is recorded and also passed on to BusAddress, so link.addressPrefix and
        // selectedIndex follow the search. The cancel test relies on the last recorded index being
        // -1.
        hooks.selectAddress = [this](int index) {
            selections.push_back(index);
            address.select(index);
        };
        hooks.storePortParams = [this](const std::string& params) { stored.push_back(params); };
        hooks.cancelled = std::move(cancelled);
        hooks.showConnection = [this] { ++connectionShown; };
        return ControllerSearch(link, op, hooks).run();
    }

    // Only entries that are exactly "step" are counted, so the "begin …" and "end" entries around
    // them do not change the total.
    int progressSteps() const {
        return static_cast<int>(std::count(op.progress.begin(), op.progress.end(), "step"));
    }

    ManualClock clock;
    ScriptedOperator op;
    // Members are initialised in declaration order, so clock and op must stay above link, and link
    // and state above address, because each of these takes references to the ones before it.
    ControllerLink link{op, clock};
    AppState state;
    BusAddress address{link, state};
    BusController controller;
    std::vector<int> selections;
    std::vector<std::string> stored;
    int connectionShown = 0;
};

TEST_F(ControllerSearchTest, WalksAddressesAndRatesUntilTheControllerAnswers) {
    controller.address = '3';
    controller.baud = 38400;
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));

    const auto result = search();

    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.address, 3);
    EXPECT_EQ(result.baud, 38400);
    // The exact count fixes the order in which addresses and rates are tried. Changing that order
    // changes the number even when the controller is still found.
    EXPECT_EQ(progressSteps(), 26);
    EXPECT_EQ(op.progress.front(), "begin 10028 1 113");
    EXPECT_EQ(op.progress.back(), "end");
    // The found rate is stored exactly once, in the same "baud, n, 8, 1" form the port was opened
    // with.
    EXPECT_EQ(stored, std::vector<std::string>{"38400, n, 8, 1"});
    EXPECT_EQ(link.portParams, "38400, n, 8, 1");
    EXPECT_TRUE(link.portOpen);
    EXPECT_EQ(link.addressPrefix, "3");
    EXPECT_EQ(address.selectedIndex(), 3);
    // The search must hand the link back with its 5000 ms time-out, whatever it used while
    // probing. The cancel, failure and closed-window tests check the same thing.
    EXPECT_EQ(link.timeoutMs, 5000);
    EXPECT_EQ(connectionShown, 1);
    EXPECT_EQ(op.lastStatus(StatusPane::Message), "Ready");
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].text, "Controller found on /dev/ttyUSB0 with 38400Baud\r\n\r\n"
                                   "version information:\r\nQRA V2.10");
}

TEST_F(ControllerSearchTest, FoundAtThePresentRateKeepsStoredParameters) {
    controller.address = '0';
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    const auto result = search();
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.baud, 115200);
    // No steps are taken because the first probe, at address 0 and the current rate, is answered.
    EXPECT_EQ(progressSteps(), 0);
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(controller.opened.size(), 1u); // the port was never reopened
}

TEST_F(ControllerSearchTest, ControllerInsistingOnChecksumSwitchesItOn) {
    controller.requireChecksum = true;
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    const auto result = search();
    ASSERT_TRUE(result.found);
    EXPECT_TRUE(link.checksumOn);
    // Two IVR probes are heard. This matches a first probe refused without a checksum and a second
    // one sent after the search switched the checksum on.
    EXPECT_EQ(controller.heard, (std::vector<std::string>{"IVR", "IVR"}));
}

TEST_F(ControllerSearchTest, CancelDuringFirstAddressReportsNothingFound) {
    controller.present = false;
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    int asked = 0;
    // The predicate returns true from its second call onward, which ends the search after two
    // steps.
    const auto result = search([&] { return ++asked >= 2; });

    EXPECT_FALSE(result.found);
    EXPECT_EQ(progressSteps(), 2);
    EXPECT_EQ(link.addressPrefix, "");
    EXPECT_EQ(address.selectedIndex(), -1);
    EXPECT_EQ(selections.back(), -1);
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(link.timeoutMs, 5000);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].text, "No controller found on /dev/ttyUSB0 ");
}

TEST_F(ControllerSearchTest, NothingFoundOrCancelledReturnsThePortToItsRate) {
    controller.present = false;
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "57600, n, 8, 1"));
    int asked = 0;
    // The first search is cancelled on the predicate's third call, and the second runs to its end.
    // Both must reopen the port at its starting 57600 rate.
    EXPECT_FALSE(search([&] { return ++asked >= 3; }).found);
    EXPECT_TRUE(link.portOpen);
    EXPECT_EQ(link.portParams, "57600, n, 8, 1");
    EXPECT_EQ(controller.opened.back(), "57600, n, 8, 1");

    EXPECT_FALSE(search().found);
    EXPECT_TRUE(link.portOpen);
    EXPECT_EQ(link.portParams, "57600, n, 8, 1");
    EXPECT_EQ(controller.opened.back(), "57600, n, 8, 1");
    EXPECT_TRUE(stored.empty());
}

TEST_F(ControllerSearchTest, NoControllerWalksAllAddressesAndRates) {
    controller.present = false;
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    const auto result = search();
    EXPECT_FALSE(result.found);
    // 112 steps are the whole walk over every address and rate when nothing ever answers.
    EXPECT_EQ(progressSteps(), 112);
    EXPECT_EQ(link.portParams, "115200, n, 8, 1"); // back at the rate it started with
    EXPECT_TRUE(link.portOpen);
}

// An adapter pulled during the search: the port cannot be opened again at the
// next rate. The search stops there and says why once, instead of letting
// every remaining probe report a closed port.
TEST_F(ControllerSearchTest, PortThatCannotBeReopenedStopsTheSearch) {
    controller.present = false;
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    // The failure is armed only after the first open, so only the reopen at the next rate fails.
    controller.failOpenMessage = "/dev/ttyUSB0 is not present";

    const auto result = search();

    EXPECT_FALSE(result.found);
    EXPECT_FALSE(link.portOpen);
    EXPECT_EQ(controller.opened.size(), 2u); // the first open and one failed reopen
    // One step is taken before the reopen fails, and the bar is still closed with "end".
    EXPECT_EQ(progressSteps(), 1);
    EXPECT_EQ(op.progress.back(), "end");
    EXPECT_EQ(link.addressPrefix, "");
    EXPECT_EQ(link.timeoutMs, 5000);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].text, "/dev/ttyUSB0 is not present");
}

// A probe that got no reply at all says nothing about the checksum, whatever
// an earlier transaction left in lastStatus.
TEST_F(ControllerSearchTest, UnansweredProbeAfterAnEarlierNakLeavesTheChecksumAlone) {
    controller.address = '2';
    controller.requireChecksum = true;
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    link.addressPrefix = "2";
    std::string reply;
    // A real transaction with the checksum off, sent to a controller that requires one, leaves NAK
    // in lastStatus for the probe below to ignore.
    ASSERT_TRUE(link.SendCommand("IVR", reply, false));
    ASSERT_EQ(link.lastStatus, ctl::NAK);
    link.checksumOn = true; // the operator has since switched the checksum on
    controller.present = false;

    std::string probeReply;
    // probe is called directly with empty hooks. It returns false because the controller is now
    // absent.
    EXPECT_FALSE(ControllerSearch(link, op, {}).probe(probeReply));
    EXPECT_TRUE(link.checksumOn);
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(ControllerSearchTest, DoesNothingWithPortClosedOrAnotherProgressBar) {
    EXPECT_FALSE(search().started);
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    // Another progress bar is already running, so the search must refuse to start rather than take
    // it over.
    op.progressBegin(10026, 1, 10);
    EXPECT_FALSE(search().started);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_TRUE(controller.heard.empty());
}

TEST_F(ControllerSearchTest, ClosedMainWindowEndsSilently) {
    controller.present = false;
    ASSERT_TRUE(link.TogglePort("/dev/ttyUSB0", "115200, n, 8, 1"));
    // Each pump of events marks the main window closed, so the search stops at its first pump,
    // with no message.
    op.onPump = [this] { op.alive = false; };
    const auto result = search();
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(link.timeoutMs, 5000);
}

} // namespace

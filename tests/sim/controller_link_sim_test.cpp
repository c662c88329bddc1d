// The program's real ControllerLink against the simulated controller: over a
// real pseudo-terminal with the real SerialPort, and in-process on a manual clock.
#include "controller_link_fixture.h"

#include "link/serial_page_model.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>
#include <iostream>
#include <thread>

using namespace quendal;
using namespace quendal::sim;
using namespace std::chrono;

namespace {

struct IdentifyCase {
    const char* name;
    ControllerType type;
    bool checksum;
    const char* token;
};

class LinkOverPty : public testing::TestWithParam<IdentifyCase> {};

TEST_P(LinkOverPty, IdentifiesTheController) {
    const IdentifyCase& c = GetParam();
    SimBus bus(115200);
    SimController& controller = bus.addController(c.type, '0');
    controller.checksumMode = c.checksum;
    PtyLinkFixture f(bus);
    ASSERT_TRUE(f.open(c.type, "115200, n, 8, 1"));
    f.link.checksumOn = c.checksum;

    std::string reply;
    ASSERT_TRUE(f.link.SendCommand("IVR", reply, true));
    EXPECT_EQ(f.link.lastStatus, 0x06);
    EXPECT_EQ(reply, controller.versionText);
    EXPECT_NE(reply.find(c.token), std::string::npos);
    EXPECT_TRUE(f.op.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Families, LinkOverPty,
    testing::Values(IdentifyCase{"Qra", ControllerType::QraWra, false, "QRA"},
                    IdentifyCase{"QraChecksum", ControllerType::QraWra, true, "QRA"},
                    IdentifyCase{"Vkl", ControllerType::Vkl, false, "VKL"},
                    IdentifyCase{"VklChecksum", ControllerType::Vkl, true, "VKL"},
                    IdentifyCase{"PrqAlpha", ControllerType::PrqAlpha, false, "ZUT"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LinkOverPtyTiming, NeverAnsweringControllerTimesOut) {
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0');
    bus.setMisbehaviour({.neverAnswer = true});
    PtyLinkFixture f(bus);
    ASSERT_TRUE(f.open(ControllerType::QraWra, "115200, n, 8, 1"));
    f.link.timeoutMs = 300;

    std::string reply = "unchanged";
    const auto start = steady_clock::now();
    EXPECT_FALSE(f.link.SendCommand("IVR", reply, false));
    const auto elapsed = steady_clock::now() - start;
    EXPECT_TRUE(f.link.timedOut);
    EXPECT_EQ(f.link.lastFailure(), LinkFailure::Timeout);
    EXPECT_EQ(reply, "unchanged");
    EXPECT_GE(elapsed, milliseconds(300));
    EXPECT_TRUE(f.op.messages.empty());
    EXPECT_EQ(bus.log().records().size(), 1u); // the frame did arrive
}

TEST(LinkOverPtyTiming, TricklingReplyCompletesPastTheTimeout) {
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0').versionText = "QRA1";
    bus.setMisbehaviour({.trickle = milliseconds(100)});
    PtyLinkFixture f(bus);
    ASSERT_TRUE(f.open(ControllerType::QraWra, "115200, n, 8, 1"));
    f.link.timeoutMs = 300;

    std::string reply;
    const auto start = steady_clock::now();
    ASSERT_TRUE(f.link.SendCommand("IVR", reply, true));
    EXPECT_EQ(reply, "QRA1");
    EXPECT_FALSE(f.link.timedOut);
    // Nine bytes 100 ms apart: longer than one time-out in total.
    EXPECT_GT(steady_clock::now() - start, milliseconds(300));
}

TEST(LinkOverPtyTiming, ControllerMovingItsRateIsFollowedByReopening) {
    SimBus bus(115200);
    bus.addController(ControllerType::QraWra, '0');
    PtyLinkFixture f(bus);
    ASSERT_TRUE(f.open(ControllerType::QraWra, "115200, n, 8, 1"));
    f.link.timeoutMs = 300;
    std::string reply;
    ASSERT_TRUE(f.link.SendCommand("IC1S38400", reply, true));
    EXPECT_EQ(reply, "38400");
    EXPECT_FALSE(f.link.SendCommand("IVR", reply, false)); // still at 115200: not heard
    ASSERT_TRUE(f.link.TogglePort(f.server.ptyPath(), "115200, n, 8, 1"));
    ASSERT_TRUE(f.link.TogglePort(f.server.ptyPath(), "38400, n, 8, 1"));
    ASSERT_TRUE(f.link.SendCommand("IC1R", reply, true));
    EXPECT_EQ(reply, "38400");
}

// --- in-process, on a manual clock: no pty and no sleeping ---

class LinkInProcess : public testing::Test {
protected:
    LinkInProcess() : link(op, clock) {
        bus.addController(ControllerType::QraWra, '0').versionText = "QRA1";
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            auto transport = std::make_unique<SimTransport>(bus, clock);
            transport->setIdleCallback([this](milliseconds wait) { clock.advance(wait); });
            return transport;
        });
        link.controllerType = ControllerType::QraWra;
        link.addressPrefix = "0";
        link.TogglePort("sim", "115200, n, 8, 1");
        link.timeoutMs = 300;
    }

    SimBus bus;
    quendal::test::ManualClock clock;
    quendal::test::ScriptedOperator op;
    ControllerLink link;
};

TEST_F(LinkInProcess, TrickleWithinTheTimeoutCompletes) {
    bus.setMisbehaviour({.trickle = milliseconds(250)});
    const auto start = clock.now();
    std::string reply;
    ASSERT_TRUE(link.SendCommand("IVR", reply, true));
    EXPECT_EQ(reply, "QRA1");
    EXPECT_GE(clock.now() - start, milliseconds(8 * 250));
}

TEST_F(LinkInProcess, LateReplyBeyondTheTimeoutIsATimeout) {
    bus.setMisbehaviour({.late = milliseconds(400)});
    std::string reply;
    EXPECT_FALSE(link.SendCommand("IVR", reply, true));
    EXPECT_TRUE(link.timedOut);
    ASSERT_EQ(op.messages.size(), 1u); // "Interface TIMEOUT!" in the current language
    // The late reply is purged before the next command and does not confuse it.
    bus.setMisbehaviour({});
    clock.advance(milliseconds(500));
    ASSERT_TRUE(link.SendCommand("ITR", reply, true));
    EXPECT_EQ(reply, "0");
}

TEST_F(LinkInProcess, DroppedLineFailsTheNextCommandAtOnce) {
    bus.setMisbehaviour({.closeAfterFrames = 1});
    std::string reply;
    ASSERT_TRUE(link.SendCommand("IVR", reply, true));
    const auto before = clock.now();
    EXPECT_FALSE(link.SendCommand("IVR", reply, true));
    EXPECT_EQ(link.lastFailure(), LinkFailure::ConnectionLost);
    EXPECT_FALSE(link.portOpen);
    EXPECT_EQ(clock.now(), before); // no waiting for a time-out
}

TEST_F(LinkInProcess, ChecksumModeIsFoundAndSwitchedAsTheProgramDoesIt) {
    bus.controller(0).checksumMode = true;
    std::string reply;
    // The search's probe: NAK to the unchecked "IVR", then answered with checksum.
    ASSERT_TRUE(link.SendCommand("IVR", reply, false));
    EXPECT_EQ(link.lastStatus, 0x15);
    link.checksumOn = true;
    ASSERT_TRUE(link.SendCommand("IVR", reply, false));
    EXPECT_EQ(link.lastStatus, 0x06);
    EXPECT_EQ(reply, "QRA1"); // the reply's checksum characters are cut off
    // The interface sheet: "ITR" tells the mode, "ITS0" switches it off.
    ASSERT_TRUE(link.SendCommand("ITR", reply, false));
    EXPECT_EQ(reply, "1");
    ASSERT_TRUE(link.SendCommand("ITS0", reply, false));
    EXPECT_EQ(link.lastStatus, 0x06);
    link.checksumOn = false;
    ASSERT_TRUE(link.SendCommand("ITR", reply, false));
    EXPECT_EQ(reply, "0");
}

// The "Advanced >>" part of the serial page: a refused rate change must not be
// shown as the controller's new rate, or OK would reopen the PC's port at a
// rate the controller never took.
TEST_F(LinkInProcess, RefusedInterfaceRateIsNotTakenAsTheNewRate) {
    const auto before = SerialPageModel::interfaceRate(link, 2);
    ASSERT_TRUE(before);
    EXPECT_EQ(SerialPageModel::setInterfaceRate(link, 2, "12345"), std::nullopt);
    EXPECT_EQ(SerialPageModel::interfaceRate(link, 2), before);
    EXPECT_EQ(SerialPageModel::setInterfaceRate(link, 2, "57600"), "57600");

    bus.setMisbehaviour({.nakEverything = true});
    EXPECT_EQ(SerialPageModel::interfaceRate(link, 1), std::nullopt); // shown as "N/A"
    EXPECT_EQ(SerialPageModel::setInterfaceRate(link, 1, "57600"), std::nullopt);
    EXPECT_EQ(link.timeoutMs, 5000);
}

TEST_F(LinkInProcess, NakEverythingStillCompletesTheTransaction) {
    bus.setMisbehaviour({.nakEverything = true});
    std::string reply = "x";
    ASSERT_TRUE(link.SendCommand("IVR", reply, true));
    EXPECT_EQ(link.lastStatus, 0x15);
    EXPECT_EQ(reply, "");
}

} // namespace

namespace {

// A pty whose simulator end has hung up behaves like an unplugged adapter:
// tcflush on it fails with EIO, which the link reports as a lost connection.
TEST(LinkOverPtyDroppedLine, VanishedLineIsReportedAsConnectionLost) {
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0');
    bus.setMisbehaviour({.closeAfterFrames = 1});
    PtyLinkFixture f(bus);
    ASSERT_TRUE(f.open(ControllerType::QraWra, "115200, n, 8, 1"));
    f.link.timeoutMs = 300;
    std::string reply;
    ASSERT_TRUE(f.link.SendCommand("IVR", reply, true));
    std::this_thread::sleep_for(milliseconds(200)); // the simulator hangs up its end

    EXPECT_FALSE(f.link.SendCommand("IVR", reply, true));
    EXPECT_EQ(f.link.lastFailure(), LinkFailure::ConnectionLost);
    EXPECT_FALSE(f.link.portOpen);
    EXPECT_EQ(f.op.messages.size(), 1u);
}

} // namespace

/*
 * Tests LinkSettings, which restores the controller type and the connection from the profile store
 * at start-up, switches controller types, applies the serial settings page and asks the controller
 * for its checksum choice. It also tests BusAddress selection. A MemoryProfileStore stands in for
 * the stored profile, and a BusController fake attached to the link records which port parameters
 * were opened and answers the commands the settings send. Tests write raw keys in the "Settings"
 * section, or check them afterwards, to pin down the stored format.
 */
#include "app/app_settings.h"
#include "app/app_state.h"
#include "app/memory_profile_store.h"
#include "app/string_table.h"
#include "bus_controller.h"
#include "link/bus_address.h"
#include "link/command_frame.h"
#include "link/link_settings.h"
#include "link/serial_params.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;

namespace {

class LinkSettingsTest : public testing::Test {
protected:
    // No controller type is set here, because start() must restore it from the store.
    void SetUp() override {
        StringTable::instance().setLanguage(Language::English);
        controller.attach(link, clock);
        link.addressPrefix = "0";
    }

    // The type is restored before the connection here. The PRQ-alpha test also runs the reverse
    // order, which is the program's own start-up order.
    void start() {
        linkSettings.restoreControllerType();
        linkSettings.restoreConnection();
    }

    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    AppState state;
    MemoryProfileStore store;
    AppSettings settings{store};
    // Declared after everything it references, so member initialisation order passes it fully
    // built objects.
    LinkSettings linkSettings{link, state, settings, op};
    BusController controller;
};

TEST_F(LinkSettingsTest, StartOpensTheStoredPortWithItsSettings) {
    store.writeString("Settings", "ActiveCom", "/dev/ttyUSB1");
    store.writeString("Settings", "ComParameter", "38400, n, 8, 1");
    store.writeInt("Settings", "Interval", 400);
    // Any non-zero WithChkSum value counts as on.
    store.writeInt("Settings", "WithChkSum", 7);
    // StrgType 0 selects QRA/WRA, which sets 45 parameters.
    store.writeInt("Settings", "StrgType", 0);
    start();
    EXPECT_TRUE(link.portOpen);
    EXPECT_EQ(controller.opened, std::vector<std::string>{"38400, n, 8, 1"});
    EXPECT_EQ(link.intervalMs, 400);
    EXPECT_TRUE(link.checksumOn);
    EXPECT_EQ(link.controllerType, ControllerType::QraWra);
    EXPECT_EQ(state.parameterCount, 45);
    EXPECT_EQ(op.lastStatus(StatusPane::ControllerType), "QRA/WRA");
    // "+ CS" is added to the pane only while the checksum is on.
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "/dev/ttyUSB1 <Open> 38400, n, 8, 1 + CS");
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(LinkSettingsTest, StartWithDefaultsUsesTheDefaultPortAndVkl) {
    start();
    EXPECT_EQ(link.portName, "COM1");
    EXPECT_EQ(controller.opened, std::vector<std::string>{"115200, n, 8, 1"});
    EXPECT_EQ(link.intervalMs, 250);
    EXPECT_FALSE(link.checksumOn);
    EXPECT_EQ(op.lastStatus(StatusPane::ControllerType), "    VKL");
    // With an empty store the type is VKL, which sets 49 parameters.
    EXPECT_EQ(state.parameterCount, 49);
}

TEST_F(LinkSettingsTest, MissingPortAtStartShowsClosedPaneAndSaysWhy) {
    controller.failOpenMessage = "The port /dev/ttyUSB7 does not exist.";
    store.writeString("Settings", "ActiveCom", "/dev/ttyUSB7");
    start();
    EXPECT_FALSE(link.portOpen);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "/dev/ttyUSB7 <!CLOSED!> 115200, n, 8, 1");
    // The failed open shows its text exactly once.
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].text, "The port /dev/ttyUSB7 does not exist.");
}

TEST_F(LinkSettingsTest, ServerModeAtStartOpensNothing) {
    // IsEthernet 1 is the ComServer mode. At start nothing is opened or connected, and the link
    // stays in Serial mode with a 500 ms interval.
    store.writeInt("Settings", "IsEthernet", 1);
    start();
    EXPECT_TRUE(controller.opened.empty());
    EXPECT_EQ(link.mode, ConnectionMode::Serial);
    EXPECT_EQ(link.intervalMs, 500);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "");
}

TEST_F(LinkSettingsTest, DirectEthernetAtStartWithoutConnectionIsOffline) {
    store.writeInt("Settings", "IsEthernet", 2);
    std::string asked;
    linkSettings.setEthernetConnector([&](const std::string& address, const std::string& port) {
        asked = address + ":" + port;
        // The connector reports failure, so the link ends up in direct mode but offline.
        return false;
    });
    start();
    // These are the defaults of the direct address and port keys.
    EXPECT_EQ(asked, "127.0.0.1:22222");
    EXPECT_EQ(link.mode, ConnectionMode::DirectEthernet);
    EXPECT_FALSE(link.connected);
    EXPECT_EQ(link.intervalMs, 100);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "OFFLINE!");
}

TEST_F(LinkSettingsTest, TypeSwitchToPrqTurnsChecksumOffAndBackLeavesItOff) {
    store.writeInt("Settings", "WithChkSum", 1);
    start();
    ASSERT_EQ(op.lastStatus(StatusPane::Connection), "COM1 <Open> 115200, n, 8, 1 + CS");

    // Switching to PRQ-alpha forces the checksum off and writes StrgType 2. The port stays as it
    // was.
    linkSettings.setControllerType(ControllerType::PrqAlpha);
    EXPECT_FALSE(link.checksumOn);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "COM1 <Open> 115200, n, 8, 1");
    EXPECT_EQ(op.lastStatus(StatusPane::ControllerType), "PRQ-Alpha");
    EXPECT_EQ(state.parameterCount, 17);
    EXPECT_EQ(store.readInt("Settings", "StrgType"), 2);

    linkSettings.setControllerType(ControllerType::QraWra);
    // Switching back does not bring the checksum back on.
    EXPECT_FALSE(link.checksumOn);
    EXPECT_EQ(op.lastStatus(StatusPane::ControllerType), "QRA/WRA");
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "COM1 <Open> 115200, n, 8, 1");
    EXPECT_TRUE(link.portOpen); // the port is not touched
}

// A checksum stored while another type was chosen is not used for PRQ-alpha,
// whose replies would otherwise be cut as if they carried one.
TEST_F(LinkSettingsTest, PrqAtStartLeavesAStoredChecksumOff) {
    store.writeInt("Settings", "WithChkSum", 1);
    store.writeInt("Settings", "StrgType", 2);
    // Both start-up orders must leave the stored checksum unused for PRQ-alpha.
    for (const bool typeFirst : {false, true}) {
        if (typeFirst) {
            start();
        } else { // the order of the program's start-up
            linkSettings.restoreConnection();
            linkSettings.restoreControllerType();
        }
        EXPECT_FALSE(link.checksumOn) << typeFirst;
        EXPECT_EQ(op.lastStatus(StatusPane::Connection), "COM1 <Open> 115200, n, 8, 1")
            << typeFirst;
        link.TogglePort(link.portName, link.portParams);
    }
}

TEST_F(LinkSettingsTest, SerialPageOkReopensWritesAndSendsChecksumMode) {
    start();
    controller.opened.clear();
    // An empty reply is scripted for "ITS1", the checksum-mode command the page sends when its
    // checksum box is on.
    controller.replies["ITS1"] = "";
    // The fields are port, parameters, interval in ms and checksum.
    linkSettings.applySerialPage({"/dev/ttyUSB2", "57600, e, 7, 2", 300, true});

    EXPECT_EQ(controller.opened, std::vector<std::string>{"57600, e, 7, 2"});
    EXPECT_EQ(settings.activeCom(), "/dev/ttyUSB2");
    EXPECT_EQ(settings.comParameter(), "57600, e, 7, 2");
    EXPECT_EQ(settings.interval(), 300);
    EXPECT_TRUE(settings.withChkSum());
    EXPECT_EQ(settings.isEthernet(), 0);
    EXPECT_EQ(link.intervalMs, 300);
    EXPECT_TRUE(link.checksumOn);
    // The time-out is back at 5000 ms after the command.
    EXPECT_EQ(link.timeoutMs, 5000);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "/dev/ttyUSB2 <Open> 57600, e, 7, 2 + CS");
}

TEST_F(LinkSettingsTest, SerialPageOkSendsItsAtShortTimeoutWithoutMessage) {
    start();
    controller.present = false; // no reply to "ITS0"
    const auto before = clock.now();
    linkSettings.applySerialPage({"COM1", "115200, n, 8, 1", 250, false});
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - before);
    // The clock advanced 200 to 1000 ms, so the unanswered "ITS0" used a shorter time-out than the
    // 5000 ms default, and showed no message.
    EXPECT_GE(waited.count(), 200);
    EXPECT_LT(waited.count(), 1000);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(link.timeoutMs, 5000);
}

TEST_F(LinkSettingsTest, SerialPageOkWithFailingPortWritesNoPort) {
    start();
    controller.failOpenMessage = "busy";
    linkSettings.applySerialPage({"/dev/ttyUSB9", "9600, n, 8, 1", 600, false});
    // A port that fails to open is not stored, but the interval still is.
    EXPECT_FALSE(store.contains("Settings", "ActiveCom"));
    EXPECT_FALSE(store.contains("Settings", "ComParameter"));
    EXPECT_EQ(settings.interval(), 600);
    EXPECT_EQ(op.lastStatus(StatusPane::Connection), "/dev/ttyUSB9 <!CLOSED!> 9600, n, 8, 1");
    // The open's own text comes first, then the "COM not open" message.
    EXPECT_EQ(op.messageTexts(), (std::vector<std::string>{"busy", "COM not open"}));
}

TEST_F(LinkSettingsTest, PrqSerialPageStoresChecksumOff) {
    start();
    linkSettings.setControllerType(ControllerType::PrqAlpha);
    linkSettings.applySerialPage({"COM1", "115200, n, 8, 1", 250, true});
    // For PRQ-alpha the checksum is stored off even when the page asked for it.
    EXPECT_FALSE(settings.withChkSum());
    EXPECT_FALSE(link.checksumOn);
}

TEST_F(LinkSettingsTest, ChecksumChoiceAsksTheController) {
    store.writeInt("Settings", "StrgType", 0);
    start();
    controller.replies["ITR"] = "1";
    EXPECT_EQ(linkSettings.queryChecksumChoice(), 1);
    controller.present = false;
    // With no reply, the answer falls back to the link's setting, which is off here.
    EXPECT_EQ(linkSettings.queryChecksumChoice(), 0); // no reply: the link's setting
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(LinkSettingsTest, SerialPageStartsFromTheOpenPort) {
    const auto closed = linkSettings.serialPageStart();
    ASSERT_TRUE(closed);
    // Before start the port is closed, so the page starts from 9600, n, 8, 1.
    EXPECT_EQ(closed->toString(), "9600, n, 8, 1");
    start();
    const auto open = linkSettings.serialPageStart();
    ASSERT_TRUE(open);
    // After start it starts from the open port's 115200.
    EXPECT_EQ(open->baud, 115200);
}

TEST(BusAddressTest, ClickingTheSelectedAddressClearsIt) {
    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link{op, clock};
    link.controllerType = ControllerType::QraWra;
    BusController controller;
    controller.attach(link, clock);
    AppState state;
    BusAddress address{link, state};

    address.select(10);
    // Index 10 gives the prefix "A".
    EXPECT_EQ(link.addressPrefix, "A");
    EXPECT_EQ(address.checkedIndex(), 10);
    EXPECT_TRUE(state.addressChanged);
    address.select(3);
    EXPECT_EQ(link.addressPrefix, "3");
    EXPECT_EQ(address.selectedIndex(), 3);
    // Selecting the address that is already selected clears the prefix and both indices.
    address.select(3);
    EXPECT_EQ(link.addressPrefix, "");
    EXPECT_EQ(address.selectedIndex(), -1);
    EXPECT_EQ(address.checkedIndex(), -1);
    // With an empty prefix, the frame carries no address between STX and the command.
    EXPECT_EQ(BuildFrame("IVR", link.controllerType, link.addressPrefix, false), "\x02IVR\x03\r\n");
    address.select(5);
    // clear() also empties the prefix after a normal selection.
    address.clear();
    EXPECT_EQ(link.addressPrefix, "");
}

} // namespace

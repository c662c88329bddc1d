/*
 * Tests the serial settings page model and serial port enumeration. The model gives the poll
 * interval range for each baud rate and converts parity names to and from letters. The port list
 * reads a fake sysfs and dev tree built in a temporary directory, so the choice of which entries
 * count as hardware is checked without touching the real system.
 */
#include "link/serial_page_model.h"
#include "link/serial_port_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace quendal;
namespace fs = std::filesystem;

namespace {

TEST(SerialPageModelTest, IntervalRangeFollowsTheBaudRate) {
    // Slower rates get a higher minimum: 115200 allows 50, 57600 allows 150, 38400 and 28800 allow
    // 350, and 19200 and 9600 allow 500. The maximum is 1000 for every listed rate.
    const std::pair<int, int> cases[] = {{115200, 50}, {57600, 150}, {38400, 350},
                                         {28800, 350}, {19200, 500}, {9600, 500}};
    for (const auto& [baud, minimum] : cases) {
        EXPECT_EQ(SerialPageModel::intervalRange(baud).minimum, minimum) << baud;
        EXPECT_EQ(SerialPageModel::intervalRange(baud).maximum, 1000) << baud;
    }
}

TEST(SerialPageModelTest, ParameterStringTakesTheParityLetter) {
    // Parity is reduced to its first letter in the string, and parityText maps a letter back to
    // its name.
    EXPECT_EQ(SerialPageModel::parameterString("115200", "none", "8", "1"), "115200, n, 8, 1");
    EXPECT_EQ(SerialPageModel::parameterString("9600", "even", "7", "2"), "9600, e, 7, 2");
    EXPECT_EQ(SerialPageModel::parityText('o'), "odd");
}

class SerialPortListTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qv-ports-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // In this tree, tty0 has no device entry and ttyS1 reports type 0; the test below expects
        // both to be left out.
        fs::create_directories(root / "sys" / "tty0");             // virtual: no device
        fs::create_directories(root / "sys" / "ttyS0" / "device"); // real UART
        std::ofstream(root / "sys" / "ttyS0" / "type") << "4\n";
        fs::create_directories(root / "sys" / "ttyS1" / "device"); // empty UART slot
        std::ofstream(root / "sys" / "ttyS1" / "type") << "0\n";
        fs::create_directories(root / "sys" / "ttyUSB0" / "device");
        fs::create_directories(root / "dev" / "serial" / "by-id");
        // The by-id link resolves to ttyUSB0, giving the adapter a stable name to be listed under.
        fs::create_symlink("../../ttyUSB0",
                           root / "dev" / "serial" / "by-id" / "usb-Maker_Cable-if00");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(SerialPortListTest, ListsHardwarePortsWithStableNames) {
    const auto ports = SerialPortList::enumerate(root / "sys", root / "dev");
    // Only ttyS0 and ttyUSB0 remain. A port with no by-id link uses its device path as its path.
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].device, (root / "dev" / "ttyS0").string());
    EXPECT_EQ(ports[0].path, ports[0].device);
    EXPECT_EQ(ports[1].device, (root / "dev" / "ttyUSB0").string());
    EXPECT_EQ(ports[1].path, (root / "dev" / "serial" / "by-id" / "usb-Maker_Cable-if00").string());
}

TEST_F(SerialPortListTest, MissingDirectoriesGiveAnEmptyList) {
    // Missing directories yield an empty list rather than an error.
    EXPECT_TRUE(SerialPortList::enumerate(root / "nothing", root / "nothing").empty());
}

} // namespace

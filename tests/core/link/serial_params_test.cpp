/*
 * Tests parsing of the serial settings string "baud, parity, data bits, stop bits" and the mapping
 * of COMn port names to device paths.
 */
#include "link/serial_params.h"
#include "link/serial_port.h"

#include <gtest/gtest.h>

using namespace quendal;

TEST(SerialParams, ParsesTheSettingsForm) {
    const auto p = SerialParams::parse("115200, n, 8, 1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->baud, 115200);
    EXPECT_EQ(p->parity, 'n');
    EXPECT_EQ(p->dataBits, 8);
    EXPECT_EQ(p->stopBits, 1);
    EXPECT_EQ(p->toString(), "115200, n, 8, 1");
    // Parsing accepts missing spaces and upper-case parity; toString always writes the spaced,
    // lower-case form.
    EXPECT_EQ(SerialParams::parse("14400,E,7,2")->toString(), "14400, e, 7, 2");
}

TEST(SerialParams, RefusesMalformedStrings) {
    // Refused: empty text, too few or too many fields, an unknown parity, 9 data bits, 3 stop
    // bits, and a baud that is not a number or is negative.
    for (const char* bad : {"", "9600", "9600, x, 8, 1", "9600, n, 9, 1", "9600, n, 8, 3",
                            "fast, n, 8, 1", "-9600, n, 8, 1", "9600, n, 8, 1, 1"})
        EXPECT_FALSE(SerialParams::parse(bad)) << bad;
}

TEST(SerialPort, MapsComNamesToDevices) {
    // COMn maps to ttyS(n-1), so COM12 becomes ttyS11; a path is passed through unchanged.
    EXPECT_EQ(SerialPort::devicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(SerialPort::devicePath("COM12"), "/dev/ttyS11");
    EXPECT_EQ(SerialPort::devicePath("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(SerialPort::devicePath("COMX"), "COMX");
    // Names the program cannot map stay names (the open then says the port is not there).
    for (const char* name : {"COM0", "COM-1", "COM+1", "COM99999999999", "COM1x"})
        EXPECT_EQ(SerialPort::devicePath(name), name);
}

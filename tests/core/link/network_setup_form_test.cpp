/*
 * Tests the network setup form and the system setup built on it. Vendor prefix text becomes
 * prefilled MAC fields. The six MAC field strings and four address field strings become a setup
 * packet, and a field that is not a byte is refused with an error naming it. The last test points
 * the configuration directory at a temporary home holding a bad settings file, then checks that
 * discovery and sending both stop with that file's error.
 */
#include "app/string_table.h"
#include "link/controller_link.h"
#include "link/network_setup_form.h"
#include "link/system_network_setup.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace quendal;

namespace {

TEST(NetworkSetupFormTest, VendorPrefixFillsTheFirstMacFields) {
    // The prefix splits at colons into the leading fields. Fields it does not reach stay empty,
    // and any part after the sixth is dropped, as "11" is here.
    EXPECT_EQ(NetworkSetupForm::macFieldsOf("02:51:56:00:0"),
              (NetworkSetupForm::MacFields{"02", "51", "56", "00", "0", ""}));
    EXPECT_EQ(NetworkSetupForm::macFieldsOf("AA:BB:CC:DD:EE:FF:11"),
              (NetworkSetupForm::MacFields{"AA", "BB", "CC", "DD", "EE", "FF"}));
}

TEST(NetworkSetupFormTest, FieldsBecomeThePacketBytes) {
    std::string error;
    // MAC fields are read as hexadecimal ("0a" gives 0x0A, "0" gives 0x00) and address fields as
    // decimal.
    const auto packet = NetworkSetupForm::packetFrom({"02", "51", "56", "0", "0a", "FF"},
                                                     {"192", "168", "1", "7"}, error);
    ASSERT_TRUE(packet) << error;
    EXPECT_EQ(packet->mac, (std::array<std::uint8_t, 6>{0x02, 0x51, 0x56, 0x00, 0x0A, 0xFF}));
    EXPECT_EQ(packet->address, (std::array<std::uint8_t, 4>{192, 168, 1, 7}));
}

// A field that is not a byte is named instead of being sent as some other byte.
TEST(NetworkSetupFormTest, FieldThatIsNotAByteIsRefusedByName) {
    // Error texts come from the string table, so the language is fixed before their prefixes are
    // compared.
    StringTable::instance().setLanguage(Language::English);
    struct Case {
        NetworkSetupForm::MacFields mac;
        NetworkSetupForm::AddressFields address;
        std::string error;
    };
    const NetworkSetupForm::MacFields goodMac{"02", "51", "56", "00", "01", "02"};
    const Case cases[] = {
        {{"02", "51", "56", "00", "01", ""}, {"10", "0", "0", "5"}, "MAC field 6 (\"\")"},
        {{"02", "51", "56", "00", "G1", "02"}, {"10", "0", "0", "5"}, "MAC field 5 (\"G1\")"},
        {{"102", "51", "56", "00", "01", "02"}, {"10", "0", "0", "5"}, "MAC field 1 (\"102\")"},
        {goodMac, {"10", "0", "256", "5"}, "Address field 3 (\"256\")"},
        {goodMac, {"10", "-1", "0", "5"}, "Address field 2 (\"-1\")"},
        {goodMac, {"10", "0", "0", ""}, "Address field 4 (\"\")"},
        {goodMac, {"1 0", "0", "0", "1"}, "Address field 1 (\"1 0\")"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NetworkSetupForm::packetFrom(c.mac, c.address, error)) << c.error;
        // rfind with start 0 returns 0 only when the error begins with the expected text. Field
        // numbers count from 1, so "G1" in the fifth slot is "MAC field 5"; any text after the
        // quoted value is not checked.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// A settings file with a bad value stops the search and the packet before
// anything is sent, and the operator reads what is wrong with the file.
TEST(SystemNetworkSetupTest, BadSettingsFileRefusesEveryActionWithItsError) {
    const auto home =
        std::filesystem::temp_directory_path() / ("net-setup-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "quendal-vode");
    std::ofstream(home / "quendal-vode" / "network-setup.conf") << "signature=SHORT\n";
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    test::ScriptedOperator op;
    ControllerLink link(op);
    SystemNetworkSetup setup(link, op);
    before ? ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(home);

    std::vector<std::string> notes;
    EXPECT_TRUE(setup.discover(notes).empty());
    ASSERT_EQ(notes.size(), 1u);
    // The file error appears once, as a note, and names the required signature length of 19
    // characters.
    EXPECT_NE(notes[0].find("19 characters"), std::string::npos) << notes[0];
    std::string error;
    EXPECT_FALSE(setup.send("127.0.0.1", SetupPacket{}, error));
    EXPECT_EQ(error, notes[0]);
    // With the file refused, the vendor prefix falls back to the placeholder.
    EXPECT_EQ(setup.vendorPrefix(), NetworkSetupConfig::kPlaceholderVendorPrefix);
    // Whatever interfaces are listed, none carries the loopback address.
    for (const auto& entry : setup.interfaces())
        EXPECT_NE(entry.address, "127.0.0.1");
}

} // namespace

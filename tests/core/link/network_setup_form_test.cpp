#include "app/string_table.h"
#include "link/network_setup_form.h"

#include <gtest/gtest.h>

using namespace quendal;

namespace {

TEST(NetworkSetupFormTest, VendorPrefixFillsTheFirstMacFields) {
    EXPECT_EQ(NetworkSetupForm::macFieldsOf("02:51:56:00:0"),
              (NetworkSetupForm::MacFields{"02", "51", "56", "00", "0", ""}));
    EXPECT_EQ(NetworkSetupForm::macFieldsOf("AA:BB:CC:DD:EE:FF:11"),
              (NetworkSetupForm::MacFields{"AA", "BB", "CC", "DD", "EE", "FF"}));
}

TEST(NetworkSetupFormTest, FieldsBecomeThePacketBytes) {
    std::string error;
    const auto packet = NetworkSetupForm::packetFrom({"02", "51", "56", "0", "0a", "FF"},
                                                     {"192", "168", "1", "7"}, error);
    ASSERT_TRUE(packet) << error;
    EXPECT_EQ(packet->mac, (std::array<std::uint8_t, 6>{0x02, 0x51, 0x56, 0x00, 0x0A, 0xFF}));
    EXPECT_EQ(packet->address, (std::array<std::uint8_t, 4>{192, 168, 1, 7}));
}

// A field that is not a byte is named instead of being sent as some other byte.
TEST(NetworkSetupFormTest, FieldThatIsNotAByteIsRefusedByName) {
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
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace

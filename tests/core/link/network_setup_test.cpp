/*
 * Tests the parts of controller network setup. These are the fixed-layout setup packet, the split
 * of a new address into fixed and editable fields by the mask, parsing of the kernel neighbour
 * table, and the settings loader with its placeholders. The last test covers discovery, which
 * probes only those neighbours whose MAC carries the vendor prefix. It runs against a simulated
 * controller bus served on a local TCP port, with the neighbour list injected in place of the
 * system table.
 */
#include "app/string_table.h"
#include "link/address_assignment.h"
#include "link/controller_discovery.h"
#include "link/controller_link.h"
#include "link/network_setup_config.h"
#include "link/setup_packet.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_server.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quendal;
using namespace quendal::test;

namespace {

TEST(SetupPacket, CarriesSignatureMacAddressAndSet) {
    SetupPacket packet;
    packet.mac = *SetupPacket::parseMac("02:51:56:00:0a:FF");
    packet.address = *SetupPacket::parseAddress("192.168.1.77");
    const std::string bytes = packet.build(NetworkSetupConfig::kPlaceholderSignature);
    // The layout is 32 bytes in fixed order: 19 bytes of signature, 6 of MAC at offset 19, 4 of
    // address at offset 25, and the three letters from offset 29.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(0, 19), NetworkSetupConfig::kPlaceholderSignature);
    EXPECT_EQ(bytes.substr(19, 6), std::string("\x02\x51\x56\x00\x0A\xFF", 6));
    EXPECT_EQ(bytes.substr(25, 4), std::string("\xC0\xA8\x01\x4D", 4));
    EXPECT_EQ(bytes.substr(29), "SET");
    const auto back = SetupPacket::parse(bytes, NetworkSetupConfig::kPlaceholderSignature);
    ASSERT_TRUE(back);
    EXPECT_EQ(SetupPacket::macText(back->mac), "02:51:56:00:0A:FF");
    // parse refuses a packet whose signature differs, and one that is a byte short of 32.
    EXPECT_FALSE(SetupPacket::parse(bytes, "ANOTHER-SIGNATURE-X"));
    EXPECT_FALSE(SetupPacket::parse(bytes.substr(0, 31), NetworkSetupConfig::kPlaceholderSignature));
    // A MAC needs all six parts and an address all four; shorter text gives no value.
    EXPECT_FALSE(SetupPacket::parseMac("02:51:56:00:0A"));
    EXPECT_FALSE(SetupPacket::parseAddress("192.168.1"));
}

TEST(AddressAssignment, MaskFixesTheNetworkPartOfTheNewAddress) {
    const auto fields = AddressAssignment::fieldsFor("192.168.1.20", "255.255.255.0");
    const std::string texts[] = {"192", "168", "1", "0"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fields[i].text, texts[i]);
        EXPECT_EQ(fields[i].editable, i == 3);
    }
    EXPECT_TRUE(AddressAssignment::fieldsFor("10.1.2.3", "255.0.0.0")[1].editable);
}

TEST(NeighbourTable, KeepsCompleteEntriesWithUpperCaseMacs) {
    const std::string proc =
        "IP address       HW type     Flags       HW address            Mask     Device\n"
        "10.9.0.2         0x1         0x2         02:51:56:00:0a:01     *        v0\n"
        "10.9.0.3         0x1         0x0         00:00:00:00:00:00     *        v0\n"
        "10.9.0.4         0x1         0x6         aa:bb:cc:dd:ee:ff     *        v0\n";
    // The header line and the row with flags 0x0 are dropped, while the 0x2 and 0x6 rows are kept.
    // MACs come back in upper case.
    const auto entries = NeighbourTable::parse(proc);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].address, "10.9.0.2");
    EXPECT_EQ(entries[0].mac, "02:51:56:00:0A:01");
    EXPECT_EQ(entries[1].device, "v0");
}

TEST(NetworkSetupConfig, ReadsTheFileAndKeepsPlaceholdersForTheRest) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("network-setup-" + std::to_string(::getpid()) + ".conf");
    std::string error;
    {
        // A line starting with # is skipped. The prefix is upper-cased on load, and keys the file
        // does not set keep their placeholders.
        std::ofstream(file) << "# the maker's values\nvendor-prefix=00:1a:2b:3c:4\n";
        const auto config = NetworkSetupConfig::load(error, file);
        ASSERT_TRUE(config) << error;
        EXPECT_EQ(config->vendorPrefix, "00:1A:2B:3C:4");
        EXPECT_EQ(config->signature, NetworkSetupConfig::kPlaceholderSignature);
        // The match is on text: "00:1A:2B:3C:4D:5E" starts with "00:1A:2B:3C:4", but
        // "...:3C:5D..." does not.
        EXPECT_TRUE(config->macHasPrefix("00:1A:2B:3C:4D:5E"));
        EXPECT_FALSE(config->macHasPrefix("00:1A:2B:3C:5D:5E"));
    }
    {
        // A signature that is not 19 characters long fails the whole load.
        std::ofstream(file) << "signature=TOO-SHORT\n";
        EXPECT_FALSE(NetworkSetupConfig::load(error, file));
        EXPECT_NE(error.find("19 characters"), std::string::npos);
    }
    std::filesystem::remove(file);
    // A missing file is not an error: load succeeds and every value is a placeholder.
    const auto none = NetworkSetupConfig::load(error, file);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->vendorPrefix, NetworkSetupConfig::kPlaceholderVendorPrefix);
}

// Discovery against neighbours on loopback: only those with the vendor
// prefix are contacted. Searching "from" 127.0.0.1 sends no echo request:
// loopback is never an interface the search broadcasts on.
TEST(ControllerDiscovery, AsksOnlyNeighboursWithTheVendorPrefix) {
    StringTable::instance().setLanguage(Language::English);
    sim::SimBus bus;
    bus.addController(ControllerType::Vkl, '0').versionText = "VKL 4.20";
    sim::SimServer server(bus, {false, "", 0});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    ScriptedOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::Vkl;
    link.addressPrefix = "0";
    // The default config carries the placeholder prefix. Only one of the two injected neighbours
    // gets a probe, which is why the bus log below holds a single record.
    ControllerDiscovery discovery(link, op, NetworkSetupConfig{});
    discovery.probePort = std::to_string(server.tcpPort());
    discovery.readNeighbours = [] {
        return std::vector<NeighbourTable::Entry>{{"127.0.0.1", "02:51:56:00:0A:01", "lo"},
                                                  {"127.0.0.1", "AA:BB:CC:DD:EE:FF", "lo"}};
    };
    const auto found = discovery.run("127.0.0.1");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].address, "127.0.0.1");
    EXPECT_EQ(found[0].text, "VKL 4.20");
    EXPECT_TRUE(found[0].vkl);
    EXPECT_EQ(bus.log().records().size(), 1u);
    // After probing, the link is left disconnected and back at its default timeout.
    EXPECT_FALSE(link.connected);
    EXPECT_EQ(link.timeoutMs, ControllerLink::kDefaultTimeoutMs);
}

} // namespace

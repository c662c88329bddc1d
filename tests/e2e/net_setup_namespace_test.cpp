// Controller network set-up end to end, only inside network namespaces this
// test creates: the test re-runs itself under "unshare -rn" (a user and a
// network namespace of its own), links the new namespace by veth pairs to
// two inner namespaces, and runs a simulated controller in each: one whose
// MAC carries the vendor prefix, one whose MAC does not. No packet leaves
// these namespaces. Without user namespaces the test is skipped.
#include "app/string_table.h"
#include "cli_app.h"
#include "inner_network.h"
#include "link/address_assignment.h"
#include "link/controller_discovery.h"
#include "link/controller_link.h"
#include "link/ethernet_connection.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace quendal;
using namespace std::chrono;

namespace {

constexpr const char* kInside = "QUENDAL_NETNS_TEST_INSIDE";
constexpr const char* kControllerMac = "02:51:56:00:0A:01"; // the placeholder prefix
constexpr const char* kStrangerMac = "AA:BB:CC:00:00:01";

using Net = test::InnerNetwork;

// The part that runs inside the namespaces.
void discoverAndAssign() {
    StringTable::instance().setLanguage(Language::English);
    ASSERT_EQ(Net::shell("ip link set lo up"), 0);
    // Our own echo requests need the unprivileged ICMP socket of this namespace.
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 0";
    Net controller("vq0", "10.77.0", kControllerMac);
    Net stranger("vq1", "10.78.0", kStrangerMac);
    ASSERT_TRUE(controller.ok() && stranger.ok()) << "could not build the namespaces";
    ASSERT_TRUE(Net::waitFor([&] {
        return std::filesystem::exists(controller.log()) && std::filesystem::exists(stranger.log());
    }));

    test::ScriptedOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::Vkl;
    link.addressPrefix = "0";
    ControllerDiscovery discovery(link, op, NetworkSetupConfig{});
    std::vector<DiscoveredController> found;
    // The simulators may still be starting: search until the table has them.
    ASSERT_TRUE(Net::waitFor([&] {
        found = discovery.run();
        return !found.empty();
    })) << "notes: "
        << (discovery.notes().empty() ? "" : discovery.notes().front()) << "\nneighbours:\n"
        << Net::output("cat /proc/net/arp");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].address, "10.77.0.2");
    EXPECT_EQ(found[0].text, "VKL 9.9");
    EXPECT_NE(Net::output("cat /proc/net/arp").find("aa:bb:cc:00:00:01"), std::string::npos)
        << "the stranger should be a neighbour, only not contacted";
    EXPECT_EQ(std::filesystem::file_size(stranger.log()), 0u); // never asked anything

    // The same search for scripts: quendal-cli discover --json.
    std::ostringstream out, err;
    ASSERT_EQ(cli::CliApp(out, err).run({"discover", "--json"}), 0) << err.str();
    const auto listed = nlohmann::json::parse(out.str());
    ASSERT_EQ(listed["controllers"].size(), 1u) << out.str();
    EXPECT_EQ(listed["controllers"][0]["address"], "10.77.0.2");
    EXPECT_EQ(listed["controllers"][0]["model"], "VKL 9.9");
    EXPECT_EQ(listed["controllers"][0]["vkl"], true);

    SetupPacket packet;
    packet.mac = *SetupPacket::parseMac(kControllerMac);
    packet.address = *SetupPacket::parseAddress("10.77.0.50");
    std::string error;
    ASSERT_TRUE(AddressAssignment::send("10.77.0.1", packet,
                                        NetworkSetupConfig::kPlaceholderSignature, error))
        << error;
    EXPECT_TRUE(Net::waitFor([&] {
        return controller.addresses().find("10.77.0.50/24") != std::string::npos;
    })) << controller.addresses();
    ASSERT_TRUE(EthernetConnection(link, op).connectDirect("10.77.0.50", "22222"));
    std::string reply;
    EXPECT_TRUE(link.SendCommand("IVR", reply, false));
    EXPECT_EQ(reply, "VKL 9.9");
    link.closeNetwork();

    // A packet for another MAC changes nothing; 0.0.0.0 means DHCP.
    packet.mac = *SetupPacket::parseMac(kStrangerMac);
    packet.address = {};
    ASSERT_TRUE(AddressAssignment::send("10.77.0.1", packet,
                                        NetworkSetupConfig::kPlaceholderSignature, error));
    packet.mac = *SetupPacket::parseMac(kControllerMac);
    ASSERT_TRUE(AddressAssignment::send("10.77.0.1", packet,
                                        NetworkSetupConfig::kPlaceholderSignature, error));
    EXPECT_TRUE(Net::waitFor([&] {
        return controller.addresses().find("169.254.22.22") != std::string::npos;
    })) << controller.addresses();
    EXPECT_EQ(stranger.addresses().find("169.254"), std::string::npos);
}

TEST(NetworkSetupInNamespaces, DiscoversTheControllerAndGivesItAnAddress) {
    if (std::getenv(kInside)) {
        discoverAndAssign();
        return;
    }
    if (!Net::available())
        GTEST_SKIP()
            << "user and network namespaces are not available here (unshare -rn, ip, nsenter)";
    EXPECT_EQ(
        Net::rerunInside(kInside, "--gtest_filter=NetworkSetupInNamespaces.* --gtest_brief=1"), 0);
}

} // namespace

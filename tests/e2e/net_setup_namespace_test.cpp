// Controller network set-up end to end, only inside network namespaces this
// test creates: the test re-runs itself under "unshare -rn" (a user and a
// network namespace of its own), links the new namespace by veth pairs to
// two inner namespaces, and runs a simulated controller in each: one whose
// MAC carries the vendor prefix, one whose MAC does not. No packet leaves
// these namespaces. Without user namespaces the test is skipped.
#include "app/string_table.h"
#include "cli_app.h"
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

std::string self() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    return text;
}

// A process started with fork/exec, ended with SIGTERM when it goes.
struct Child {
    explicit Child(std::vector<std::string> args) {
        pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    pid_t pid = -1;
};

// Waits until the process has its own network namespace.
bool ownNamespace(pid_t pid) {
    const auto mine = std::filesystem::read_symlink("/proc/self/ns/net");
    for (int i = 0; i < 200; ++i) {
        std::error_code ec;
        const auto theirs =
            std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/ns/net", ec);
        if (!ec && theirs != mine)
            return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
}

// An inner namespace linked to this one by a veth pair: here `outer` with
// .1, there "eth0" with .2 and `mac`, a simulated VKL controller serving
// TCP 22222 and the set-up packet.
struct InnerNet {
    InnerNet(const std::string& outer, const std::string& net, const std::string& mac)
        : holder({"unshare", "-n", "sleep", "600"}) {
        ok = ownNamespace(holder.pid);
        const std::string pid = std::to_string(holder.pid);
        enter = "nsenter -t " + pid + " -n ";
        ok = ok && shell("ip link add " + outer + " type veth peer name eth0 netns " + pid) == 0 &&
             shell("ip addr add " + net + ".1/24 dev " + outer + " && ip link set " + outer +
                   " up") == 0 &&
             shell(enter + "sh -c 'ip link set lo up && ip link set eth0 address " + mac +
                   " && ip addr add " + net +
                   ".2/24 dev eth0 && ip link set eth0 up && "
                   "echo 0 > /proc/sys/net/ipv4/icmp_echo_ignore_broadcasts'") == 0;
        log = std::filesystem::temp_directory_path() /
              ("sim-" + outer + "-" + std::to_string(::getpid()));
        if (ok)
            sim = std::make_unique<Child>(std::vector<std::string>{
                "nsenter", "-t", pid, "-n", QUENDAL_SIM_EXECUTABLE, "--type", "vkl",
                "--version-text", "VKL 9.9", "--tcp", "22222", "--tcp-address", "0.0.0.0",
                "--net-setup", "--log", log.string()});
    }
    ~InnerNet() { std::filesystem::remove(log); }

    std::string addresses() const { return output(enter + "ip -4 -o addr show dev eth0"); }

    Child holder;
    std::string enter;
    std::unique_ptr<Child> sim;
    std::filesystem::path log;
    bool ok = false;
};

bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 300; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
}

// The part that runs inside the namespaces.
void discoverAndAssign() {
    StringTable::instance().setLanguage(Language::English);
    ASSERT_EQ(shell("ip link set lo up"), 0);
    // Our own echo requests need the unprivileged ICMP socket of this namespace.
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 0";
    InnerNet controller("vq0", "10.77.0", kControllerMac);
    InnerNet stranger("vq1", "10.78.0", kStrangerMac);
    ASSERT_TRUE(controller.ok && stranger.ok) << "could not build the namespaces";
    ASSERT_TRUE(waitFor([&] {
        return std::filesystem::exists(controller.log) && std::filesystem::exists(stranger.log);
    }));

    test::ScriptedOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::Vkl;
    link.addressPrefix = "0";
    ControllerDiscovery discovery(link, op, NetworkSetupConfig{});
    std::vector<DiscoveredController> found;
    // The simulators may still be starting: search until the table has them.
    ASSERT_TRUE(waitFor([&] {
        found = discovery.run();
        return !found.empty();
    })) << "notes: "
        << (discovery.notes().empty() ? "" : discovery.notes().front()) << "\nneighbours:\n"
        << output("cat /proc/net/arp");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].address, "10.77.0.2");
    EXPECT_EQ(found[0].text, "VKL 9.9");
    EXPECT_NE(output("cat /proc/net/arp").find("aa:bb:cc:00:00:01"), std::string::npos)
        << "the stranger should be a neighbour, only not contacted";
    EXPECT_EQ(std::filesystem::file_size(stranger.log), 0u); // never asked anything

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
    EXPECT_TRUE(waitFor([&] {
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
    EXPECT_TRUE(waitFor([&] {
        return controller.addresses().find("169.254.22.22") != std::string::npos;
    })) << controller.addresses();
    EXPECT_EQ(stranger.addresses().find("169.254"), std::string::npos);
}

TEST(NetworkSetupInNamespaces, DiscoversTheControllerAndGivesItAnAddress) {
    if (std::getenv(kInside)) {
        discoverAndAssign();
        return;
    }
    if (shell("unshare -rn true 2>/dev/null") != 0 ||
        shell("command -v ip nsenter >/dev/null") != 0)
        GTEST_SKIP()
            << "user and network namespaces are not available here (unshare -rn, ip, nsenter)";
    // Placeholders for the vendor prefix and signature: no settings file.
    const auto config =
        std::filesystem::temp_directory_path() / ("netns-config-" + std::to_string(::getpid()));
    const std::string command = "env " + std::string(kInside) +
                                "=1 XDG_CONFIG_HOME=" + config.string() + " unshare -rn " + self() +
                                " --gtest_filter=NetworkSetupInNamespaces.* --gtest_brief=1";
    EXPECT_EQ(shell(command), 0);
}

} // namespace

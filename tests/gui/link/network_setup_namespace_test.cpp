// The network set-up controls of the "Eth-VKLe" page on a real network, only
// inside network namespaces this test creates: it re-runs itself under
// "unshare -rn" and links two inner namespaces to its own, one with a
// simulated controller whose MAC carries the vendor prefix, one without.
// No packet leaves these namespaces. Without user namespaces it is skipped.
#include "app/app_settings.h"
#include "app/app_state.h"
#include "app/memory_profile_store.h"
#include "app/string_table.h"
#include "inner_network.h"
#include "link/controller_link.h"
#include "link/ctcp_settings_strg.h"
#include "scripted_operator.h"
#include "tree_rows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <cstdlib>
#include <fstream>

using namespace quendal;
using Net = quendal::test::InnerNetwork;

namespace {
constexpr const char* kInside = "QUENDAL_NETNS_GUI_TEST_INSIDE";

} // namespace

class NetworkSetupNamespaceTest : public QObject {
    Q_OBJECT

private slots:
    void pageFindsTheControllerAndGivesItAnAddress() {
        if (!std::getenv(kInside)) {
            if (!Net::available())
                QSKIP("user and network namespaces are not available here (unshare -rn, ip, "
                      "nsenter)");
            QCOMPARE(Net::rerunInside(kInside, "pageFindsTheControllerAndGivesItAnAddress"), 0);
            return;
        }
        StringTable::instance().setLanguage(Language::English);
        QCOMPARE(Net::shell("ip link set lo up"), 0);
        std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 0";
        Net controller("vg0", "10.79.0", "02:51:56:00:0A:01");
        Net stranger("vg1", "10.80.0", "AA:BB:CC:00:00:02");
        QVERIFY2(controller.ok() && stranger.ok(), "could not build the namespaces");
        QVERIFY(Net::waitFor([&] {
            return std::filesystem::exists(controller.log()) &&
                   std::filesystem::exists(stranger.log());
        }));

        test::ScriptedOperator op;
        ControllerLink link(op);
        link.controllerType = ControllerType::Vkl;
        link.addressPrefix = "0";
        AppState state;
        MemoryProfileStore store;
        AppSettings settings(store);
        CTCPSettingsStrg page(link, state, settings, op); // the real network set-up

        // The simulators may still be starting: search until the table has them.
        for (int attempt = 0; attempt < 10 && page.list()->topLevelItemCount() == 0; ++attempt)
            page.searchButton()->click();
        QCOMPARE(treeRows(page.list()), QStringList{"10.79.0.2 | VKL 9.9"});
        QCOMPARE(std::filesystem::file_size(stranger.log()), std::uintmax_t(0));
        QVERIFY(!link.connected);

        page.staticIpButton()->click();
        const QStringList interfaces = treeRows(page.list());
        const int row = static_cast<int>(interfaces.indexOf("10.79.0.1 | 255.255.255.0"));
        QVERIFY2(row >= 0, qPrintable(interfaces.join(", ")));
        emit page.list()->itemClicked(page.list()->topLevelItem(row), 0);
        QCOMPARE(page.localAddress(), QStringLiteral("10.79.0.1"));
        page.macField(4)->setText("0A");
        page.macField(5)->setText("01");
        page.addressField(3)->setText("60");
        page.setIpButton()->click();
        QVERIFY2(Net::waitFor([&] {
                     return controller.addresses().find("10.79.0.60/24") != std::string::npos;
                 }),
                 controller.addresses().c_str());
        page.dhcpButton()->click();
        QVERIFY2(Net::waitFor([&] {
                     return controller.addresses().find("169.254.22.22") != std::string::npos;
                 }),
                 controller.addresses().c_str());
        QCOMPARE(page.addressField(3)->text(), QStringLiteral("60"));
        QVERIFY(stranger.addresses().find("169.254") == std::string::npos);
        QVERIFY(op.messages.empty());
    }
};

QTEST_MAIN(NetworkSetupNamespaceTest)
#include "network_setup_namespace_test.moc"

/*
 * Checks the settings layer over a profile store, using MemoryProfileStore so every value can be
 * read back directly. AppSettings reads and writes typed values under fixed keys of the "Settings"
 * section and falls back to defaults for missing or unusable values. WindowPositions works through
 * AppSettings to save and restore window places in the "Window" section. RecentFiles keeps a short
 * list of recently used files in the same store. Each test writes through one object and reads
 * back either from the store itself or through a fresh object, so what is checked is what actually
 * lands in the store.
 */
#include "app/app_settings.h"
#include "app/memory_profile_store.h"
#include "app/recent_files.h"
#include "app/window_positions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace quendal;

namespace {

TEST(AppSettingsTest, MissingKeysReadAsTheirDefaults) {
    MemoryProfileStore store;
    const AppSettings settings(store);
    EXPECT_EQ(settings.controllerType(), ControllerType::Vkl);
    EXPECT_EQ(settings.activeCom(), "COM1");
    EXPECT_EQ(settings.comParameter(), "115200, n, 8, 1");
    EXPECT_EQ(settings.interval(), 250);
    EXPECT_FALSE(settings.withChkSum());
    EXPECT_EQ(settings.isEthernet(), 0);
    EXPECT_EQ(settings.ipAddress(), "127.0.0.1");
    EXPECT_EQ(settings.port(), "22222");
    EXPECT_EQ(settings.ipAddressStrg(), "127.0.0.1");
    EXPECT_EQ(settings.portStrg(), "22222");
    EXPECT_EQ(settings.language(), 0);
    // Reading defaults must not write them back, so the store counts no writes.
    EXPECT_EQ(store.writes(), 0u);
}

TEST(AppSettingsTest, WritesLandUnderTheirKeys) {
    MemoryProfileStore store;
    AppSettings settings(store);
    // The controller type is stored as its number, "2" for PrqAlpha as the table below expects.
    settings.setControllerType(ControllerType::PrqAlpha);
    settings.setActiveCom("/dev/ttyUSB0");
    settings.setComParameter("9600, e, 7, 2");
    settings.setInterval(800);
    settings.setWithChkSum(true);
    settings.setIsEthernet(2);
    settings.setIpAddress("10.0.0.1");
    settings.setPort("1000");
    settings.setIpAddressStrg("10.0.0.2");
    settings.setPortStrg("2000");
    settings.setLanguage(1);
    const std::pair<const char*, const char*> expected[] = {
        {"StrgType", "2"},
        {"ActiveCom", "/dev/ttyUSB0"},
        {"ComParameter", "9600, e, 7, 2"},
        {"Interval", "800"},
        {"WithChkSum", "1"},
        {"IsEthernet", "2"},
        {"IP-Address", "10.0.0.1"},
        {"Port", "1000"},
        {"IP-Address-STRG", "10.0.0.2"},
        {"Port-STRG", "2000"},
        {"Language", "1"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(store.readString("Settings", key), value) << key;
}

TEST(AppSettingsTest, UnknownControllerTypeReadsAsDefault) {
    MemoryProfileStore store;
    store.writeString("Settings", "StrgType", "9");
    // An out-of-range number and a non-number both fall back to Vkl.
    EXPECT_EQ(AppSettings(store).controllerType(), ControllerType::Vkl);
    store.writeString("Settings", "StrgType", "garbage");
    EXPECT_EQ(AppSettings(store).controllerType(), ControllerType::Vkl);
}

// The live windows and the program run poll at this period: zero would poll
// without pause, a negative period never.
TEST(AppSettingsTest, IntervalThatIsNoPeriodReadsAsDefault) {
    // Zero and negative periods fall back to 250; any positive one, however small, is kept.
    const std::pair<const char*, int> cases[] = {{"0", 250}, {"-5", 250}, {"800", 800}, {"50", 50}};
    for (const auto& [stored, expected] : cases) {
        MemoryProfileStore store;
        store.writeString("Settings", "Interval", stored);
        EXPECT_EQ(AppSettings(store).interval(), expected) << stored;
    }
}

TEST(WindowPositionsTest, SaveClearsSlotsAndWritesLiveWindowsMinusTwo) {
    MemoryProfileStore store;
    AppSettings settings(store);
    settings.setWindowSlot(4, {"CShowPosition", 1, 1});
    WindowPositions positions(settings);
    // Each class goes to a slot of its own rather than by list order: CFahrBetrieb lands in slot 2
    // and CIoMonitor in slot 5, while slots 1 and 4 are cleared, including the CShowPosition set
    // before. Coordinates are saved two less, so 100,50 becomes 98,48 and 12,2 becomes a top of 0.
    positions.save({{"CFahrBetrieb", 100, 50}, {"CQuendalCommView", 5, 5}, {"CIoMonitor", 12, 2}});

    EXPECT_EQ(store.readString("Window", "WinPos1"), "");
    EXPECT_EQ(store.readString("Window", "WinPos2"), "CFahrBetrieb");
    EXPECT_EQ(store.readInt("Window", "WinPos2_X"), 98);
    EXPECT_EQ(store.readInt("Window", "WinPos2_Y"), 48);
    EXPECT_EQ(store.readString("Window", "WinPos4"), "");
    EXPECT_EQ(store.readString("Window", "WinPos5"), "CIoMonitor");
    EXPECT_EQ(store.readInt("Window", "WinPos5_Y"), 0);
}

TEST(WindowPositionsTest, RestoreFollowsTheControllerTypeForIoMonitors) {
    MemoryProfileStore store;
    AppSettings settings(store);
    WindowPositions positions(settings);
    positions.save({{"CIoMonitor", 30, 40}, {"CDirektBetrieb", 2, 2}});

    // The plan does not follow the order passed to save. For the QRA type the saved CIoMonitor
    // comes back as CIoMonQRA at the same place, while Vkl keeps CIoMonitor.
    const auto qra = positions.restorePlan(ControllerType::QraWra);
    ASSERT_EQ(qra.size(), 2u);
    EXPECT_EQ(qra[0].className, "CDirektBetrieb");
    EXPECT_EQ(qra[0].left, 2);
    EXPECT_EQ(qra[1].className, "CIoMonQRA");
    EXPECT_EQ(qra[1].left, 30);
    EXPECT_EQ(qra[1].top, 40);
    EXPECT_EQ(positions.restorePlan(ControllerType::Vkl)[1].className, "CIoMonitor");
}

TEST(WindowPositionsTest, SavingWithNoLiveWindowRestoresNothing) {
    MemoryProfileStore store;
    AppSettings settings(store);
    WindowPositions positions(settings);
    positions.save({{"CFahrBetrieb", 1, 1}});
    // An empty save clears every slot the earlier save filled, so nothing is left to restore.
    positions.save({});
    EXPECT_TRUE(positions.restorePlan(ControllerType::Vkl).empty());
}

TEST(WindowPositionsTest, PlacesOutsideTheClientAreaAreBroughtBackInReach) {
    // A 200 x 100 window in a 1000 x 700 client area.
    struct Case {
        int left, top, wantLeft, wantTop;
    };
    // These cases follow one rule: at least 40 pixels of the window stay reachable. So left lies
    // between -(200-40) = -160 and 1000-40 = 960, and top between 0 and 700-40 = 660.
    const Case cases[] = {
        {40, 30, 40, 30},       // inside: unchanged
        {900, 650, 900, 650},   // partly outside, title bar in reach: unchanged
        {-150, 10, -150, 10},   // 50 pixels of the title bar left in the area
        {3000, 2000, 960, 660}, // saved in a larger main window
        {-900, -40, -160, 0},   // above and left of the area
    };
    for (const Case& c : cases) {
        const auto place =
            WindowPositions::withinArea({"CFahrBetrieb", c.left, c.top}, 200, 100, 1000, 700);
        EXPECT_EQ(place.className, "CFahrBetrieb");
        EXPECT_EQ(place.left, c.wantLeft) << c.left << "," << c.top;
        EXPECT_EQ(place.top, c.wantTop) << c.left << "," << c.top;
    }
    // A client area smaller than the reach: the window goes to its corner.
    const auto tiny = WindowPositions::withinArea({"CFahrBetrieb", 500, 500}, 200, 100, 10, 10);
    // With 10-40 below zero the upper limit is negative, and the place ends at 0,0 instead of off
    // the area.
    EXPECT_EQ(tiny.left, 0);
    EXPECT_EQ(tiny.top, 0);
}

TEST(RecentFilesTest, KeepsSixNewestFirstWithoutDuplicates) {
    MemoryProfileStore store;
    {
        // The inner scope ends this object before the second one reads the store, so the list must
        // come from the store and not from memory.
        RecentFiles recent(store);
        for (int i = 1; i <= 8; ++i)
            recent.add("/tmp/p" + std::to_string(i) + ".apr");
        // After eight adds the list is p8 down to p3; adding p5 again moves it to the front
        // instead of adding a second copy, still leaving six.
        recent.add("/tmp/p5.apr");
    }
    const RecentFiles reread(store);
    EXPECT_EQ(reread.entries(),
              (std::vector<std::string>{"/tmp/p5.apr", "/tmp/p8.apr", "/tmp/p7.apr", "/tmp/p6.apr",
                                        "/tmp/p4.apr", "/tmp/p3.apr"}));
}

TEST(RecentFilesTest, ForgetsAnEntryOnlyWhenItsFileIsGone) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("recent_files_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string kept = (dir / "kept.apr").string();
    const std::string gone = (dir / "gone.apr").string();
    // Only kept exists on disk; gone is added without ever being created.
    std::ofstream(kept) << "VA100\r\n";
    MemoryProfileStore store;
    RecentFiles recent(store);
    recent.add(gone);
    recent.add(kept);
    recent.forgetIfMissing(kept);
    recent.forgetIfMissing(gone);
    EXPECT_EQ(recent.entries(), std::vector<std::string>{kept});
    // A fresh object over the same store sees the shortened list, so forgetting is written through
    // to the store.
    EXPECT_EQ(RecentFiles(store).entries(), std::vector<std::string>{kept});
    std::filesystem::remove_all(dir);
}

} // namespace

// The values of the settings file: the "Settings" keys, the six window slots
// of "Window" and the recent file list, as a damaged or hand-edited file may
// hold them. They are read the way the program starts: controller type,
// stored connection, window places, recent files. The serial port is not
// opened; the stand-in opener does what the real one does before it touches
// a device (parameters, device path).
//
// Input: segments separated by LF; the first byte of a segment picks the
// key, the rest is its value.
#include "app/app_settings.h"
#include "app/app_state.h"
#include "app/live_window_kind.h"
#include "app/memory_profile_store.h"
#include "app/recent_files.h"
#include "app/window_positions.h"
#include "fake_transport.h"
#include "fuzz_bytes.h"
#include "link/controller_link.h"
#include "link/link_settings.h"
#include "link/serial_params.h"
#include "link/serial_port.h"
#include "scripted_operator.h"

#include <algorithm>

namespace {

using namespace quendal;

struct Key {
    const char* section;
    std::string name;
};

std::vector<Key> allKeys() {
    std::vector<Key> keys;
    for (const char* name :
         {"StrgType", "ActiveCom", "ComParameter", "Interval", "WithChkSum", "IsEthernet",
          "IP-Address", "Port", "IP-Address-STRG", "Port-STRG", "Language"})
        keys.push_back({AppSettings::kSettings, name});
    for (int slot = 1; slot <= AppSettings::kWindowSlots; ++slot) {
        const std::string key = "WinPos" + std::to_string(slot);
        for (const char* suffix : {"", "_X", "_Y"})
            keys.push_back({AppSettings::kWindow, key + suffix});
    }
    for (int i = 1; i <= 6; ++i)
        keys.push_back({"Recent File List", "File" + std::to_string(i)});
    return keys;
}

void fillStore(MemoryProfileStore& store, std::string_view input) {
    static const std::vector<Key> keys = allKeys();
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        const std::string_view segment = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        if (segment.empty())
            continue;
        const Key& key = keys[static_cast<unsigned char>(segment[0]) % keys.size()];
        store.writeString(key.section, key.name, std::string(segment.substr(1)));
    }
}

void checkSerialParams(const std::string& text) {
    const auto params = SerialParams::parse(text);
    if (!params)
        return;
    fuzz::require(SerialParams::parse(params->toString()) == params, "port parameters round trip");
}

// Opens nothing: what the serial opener decides from the stored texts alone.
std::unique_ptr<Transport> openNothing(test::ManualClock& clock, const std::string& name,
                                       const std::string& params, std::string& message) {
    if (!SerialParams::parse(params)) {
        message = "bad parameters";
        return nullptr;
    }
    if (SerialPort::devicePath(name).empty()) {
        message = "no such port";
        return nullptr;
    }
    return std::make_unique<test::FakeTransport>(clock);
}

void checkWindowPlaces(AppSettings& settings, ControllerType type, fuzz::FuzzBytes& in) {
    const int width = in.word() % 2000;
    const int height = in.word() % 2000;
    const int areaWidth = in.word() % 4000;
    const int areaHeight = in.word() % 4000;
    for (const auto& place : WindowPositions(settings).restorePlan(type)) {
        fuzz::require(LiveWindowKinds::byClassName(place.className) != nullptr,
                      "restored windows are known kinds");
        const auto within =
            WindowPositions::withinArea(place, width, height, areaWidth, areaHeight);
        const int reachX = std::min(width, 40);
        const int reachY = std::min(height, 40);
        fuzz::require(within.left + width >= reachX, "window not left of the area");
        fuzz::require(within.left <= std::max(0, areaWidth - reachX),
                      "window not right of the area");
        fuzz::require(within.top >= 0, "title bar not above the area");
        fuzz::require(within.top <= std::max(0, areaHeight - reachY), "window not below the area");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    MemoryProfileStore store;
    const std::string_view values = in.rest();
    fillStore(store, values);
    // Window sizes follow the values; take them from the end of the input.
    fuzz::FuzzBytes sizes(data + (size > 8 ? size - 8 : 0), std::min<std::size_t>(size, 8));

    AppSettings settings(store);
    const ControllerType type = settings.controllerType();
    fuzz::require(static_cast<int>(type) >= 0 && static_cast<int>(type) <= 2, "controller type");
    fuzz::require(settings.interval() > 0, "timer period");
    checkSerialParams(settings.comParameter());

    test::ScriptedOperator op;
    test::ManualClock clock;
    ControllerLink link(op, clock);
    link.setPortOpener(
        [&clock](const std::string& name, const std::string& params, std::string& message) {
            return openNothing(clock, name, params, message);
        });
    AppState state;
    LinkSettings linkSettings(link, state, settings, op);
    linkSettings.setEthernetConnector([](const std::string& address, const std::string& port) {
        return !address.empty() && !port.empty();
    });
    linkSettings.restoreControllerType();
    linkSettings.restoreConnection();
    fuzz::require(!(state.controllerType == ControllerType::PrqAlpha && link.checksumOn),
                  "no checksum for PRQ-alpha");
    fuzz::require(link.intervalMs > 0, "link timer period");
    if (link.portOpen)
        (void)linkSettings.serialPageStart();

    checkWindowPlaces(settings, type, sizes);

    RecentFiles recent(store);
    fuzz::require(recent.entries().size() <= RecentFiles::kSize, "recent list size");
    for (const auto& entry : recent.entries())
        fuzz::require(!entry.empty(), "no empty recent entry");
    return 0;
}

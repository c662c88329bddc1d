/*
 * Lists serial devices by walking the sysfs tty entries, keeping those with a device link and
 * dropping legacy UART slots whose type is 0, then pairs each kernel node with its
 * /dev/serial/by-id name when a link points at it. Nothing is opened, and an unreadable directory
 * just yields fewer or no entries.
 */
#include "link/serial_port_list.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

namespace quendal {

namespace fs = std::filesystem;

namespace {

// Virtual terminals, ptys and consoles have no "device" link in sysfs.
bool backedByHardware(const fs::path& ttyDir) {
    std::error_code ec;
    return fs::exists(ttyDir / "device", ec);
}

// Legacy UART slots that the kernel reserves without a chip report type 0.
bool emptyUartSlot(const fs::path& ttyDir) {
    // An unreadable or non-numeric type file counts as a real port, so only a readable 0 excludes
    // it.
    std::ifstream typeFile(ttyDir / "type");
    int type = -1;
    return typeFile >> type && type == 0;
}

// "/dev/ttyUSB0" -> "/dev/serial/by-id/usb-...-port0"
std::map<std::string, std::string> stableNames(const fs::path& devDir) {
    std::map<std::string, std::string> names;
    std::error_code ec;
    for (const auto& link : fs::directory_iterator(devDir / "serial" / "by-id", ec)) {
        std::error_code linkError;
        const fs::path target = fs::read_symlink(link.path(), linkError);
        if (linkError)
            continue;
        // The link target is relative, such as ../../ttyUSB0, so only its file name is joined to
        // devDir to match the device node; when two links name the same node, the first one seen
        // is kept.
        const std::string device = (devDir / target.filename()).string();
        names.emplace(device, link.path().string());
    }
    return names;
}

} // namespace

std::vector<SerialPortList::Entry> SerialPortList::enumerate(const fs::path& sysClassTty,
                                                             const fs::path& devDir) {
    const auto byId = stableNames(devDir);
    std::vector<Entry> entries;
    std::error_code ec;
    for (const auto& tty : fs::directory_iterator(sysClassTty, ec)) {
        if (!backedByHardware(tty.path()) || emptyUartSlot(tty.path()))
            continue;
        Entry entry;
        entry.device = (devDir / tty.path().filename()).string();
        const auto stable = byId.find(entry.device);
        entry.path = stable == byId.end() ? entry.device : stable->second;
        entries.push_back(std::move(entry));
    }
    // Sorted by node text, so /dev/ttyS10 comes before /dev/ttyS2.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.device < b.device; });
    return entries;
}

} // namespace quendal

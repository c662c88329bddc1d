#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quendal {

// The serial devices present on this machine, found from sysfs without
// opening any of them.
class SerialPortList {
public:
    struct Entry {
        std::string path;   // what the operator picks: a /dev/serial/by-id name where present
        std::string device; // the kernel's device node, "/dev/ttyUSB0"
    };

    // Walks `sysClassTty` (normally /sys/class/tty): only devices backed by
    // hardware count, and 8250-style ports whose type is 0 have none.
    static std::vector<Entry> enumerate(const std::filesystem::path& sysClassTty = "/sys/class/tty",
                                        const std::filesystem::path& devDir = "/dev");
};

} // namespace quendal

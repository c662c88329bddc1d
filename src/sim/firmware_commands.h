#pragma once

namespace quendal::sim {

class SimCommandTable;

// The firmware loaders of the simulated controllers. VKL: the indexer loader
// records EOT n E|W|Z ... ACK, the system loader's STX W ... ETX blocks, "KILL"
// and the closing "C". QRA/WRA: the boot commands "OI", "OF", "OL", "OS",
// "OX", "OC", "OO" and the processor's bootstrap mode (a zero byte, the
// first- and second-stage loaders, the BIOS). Each load rebuilds the image
// it was sent and checks it at the end (CRC-32 for VKL, whose loaders then
// refuse the closing "Z" or "C"; the identification for a QRA/WRA system);
// "IVR" (and "XVI"/"YVI" for the indexers) then report what is loaded, or
// that the controller waits in its loader.
class FirmwareCommands {
public:
    static void install(SimCommandTable& table);
};

} // namespace quendal::sim

#pragma once

namespace quendal::sim {

class SimCommandTable;

// Program run control: "QP" + name + " N1A" (run), "UP" + name + " N1A"
// (load for single steps), "ST", "SWR", "SWA", "SWS", "SWE", "SWBC",
// "SWBS" + line, "IPZR", "IPPR", "SB", "INZR", "INPR". The program comes
// from the controller's program memory and runs as ProgramRun describes.
class ProgramRunCommands {
public:
    static void install(SimCommandTable& table);
};

} // namespace quendal::sim

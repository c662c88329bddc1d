#pragma once

namespace quendal::sim {

class SimCommandTable;

// Identification, reset and interface commands: "IVR", "IVIR", "XVI", "YVI",
// "XVL", "YVL", "CR", "ITR", "ITS1"/"ITS0", "IC1R"/"IC2R", "IC1S…"/"IC2S…".
class IdentificationCommands {
public:
    static void install(SimCommandTable& table);
};

} // namespace quendal::sim

#pragma once

namespace quendal::sim {

class SimCommandTable;
class SimController;
class ParameterRegisterMemory;

// Parameter and register commands: "S", "SA", "QDR", <axis>"P"<n>"R"/"S",
// "R"<n>"R"/"S", answered from the controller's ParameterRegisterMemory.
class ParameterRegisterCommands {
public:
    static void install(SimCommandTable& table);
    // The controller's memory, set up for its family on first use
    // (ParameterRegisterMemory::kDefaultAxes axes).
    static ParameterRegisterMemory& memoryOf(SimController& controller);
};

} // namespace quendal::sim

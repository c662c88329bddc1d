#pragma once

#include "link/controller_type.h"
#include "sim_state.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace quendal::sim {

// One simulated controller on a bus: its family, bus address, checksum mode,
// identification texts and interface rates. Command families keep further
// state through state<T>() without this class knowing about them.
class SimController {
public:
    SimController(ControllerType type, char address, int lineBaud);

    ControllerType type;
    char address;              // '0'..'F'; PRQ-alpha controllers ignore it
    bool checksumMode = false; // commands must carry ":XX"; replies carry it too
    std::string versionText;   // "IVR", holds the family's model token
    std::string indexerText;   // "IVIR", may be empty
    std::string xIndexerText;  // "XVI"
    std::string yIndexerText;  // "YVI"
    std::string xLoaderText;   // "XVL"
    std::string yLoaderText;   // "YVL"
    std::array<int, 2> interfaceRates; // "IC1R", "IC2R"

    // The family state of type T, created on first use.
    template <class T> T& state() {
        auto& slot = m_states[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // What "CR" does: every family state forgets its volatile part.
    void resetVolatileState();

    // "QRA…", "VKL…", "ZUT…": the version text a controller of the family reports.
    static std::string defaultVersionText(ControllerType type);

private:
    std::map<std::type_index, std::unique_ptr<SimState>> m_states;
};

} // namespace quendal::sim

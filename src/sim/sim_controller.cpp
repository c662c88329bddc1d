/*
 * Builds a simulated controller whose identification texts depend on its family, and holds the
 * per-family states that state<T>() creates. resetVolatileState() resets those states together.
 */
#include "sim_controller.h"

namespace quendal::sim {

// The first interface rate is the line's baud rate and the second is fixed at 9600. Only QraWra
// gets an indexer text, and only Vkl gets the X/Y indexer and loader texts; every other family
// leaves them empty.
SimController::SimController(ControllerType type_, char address_, int lineBaud)
    : type(type_), address(address_), versionText(defaultVersionText(type_)),
      interfaceRates{lineBaud, 9600} {
    if (type == ControllerType::QraWra)
        indexerText = "IDX-QRA 2.10 PCL 6025"; // with the arc commands
    if (type == ControllerType::Vkl) {
        xIndexerText = "IDX-X 3.02";
        yIndexerText = "IDX-Y 3.02";
        xLoaderText = "LDR-X 1.05";
        yLoaderText = "LDR-Y 1.05";
    }
}

void SimController::resetVolatileState() {
    // Only states that some state<T>() call has already created get reset.
    for (auto& [kind, state] : m_states)
        state->reset();
}

std::string SimController::defaultVersionText(ControllerType type) {
    switch (type) {
    case ControllerType::QraWra:
        return "QRA-4 V4.20 SIM";
    case ControllerType::Vkl:
        return "VKL-2 V5.04 SIM";
    case ControllerType::PrqAlpha:
        return "ZUT-A V1.07 SIM";
    }
    // Reached only for a value outside the listed enumerators.
    return "SIM";
}

} // namespace quendal::sim

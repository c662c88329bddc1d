/*
 * Maps between controller families and their command-line names. Input accepts aliases and digit
 * forms, while output always uses the first short name.
 */
#include "link/controller_type.h"

namespace quendal {

std::optional<ControllerType> controllerTypeFromName(std::string_view name) {
    if (name == "qra" || name == "wra" || name == "0")
        return ControllerType::QraWra;
    if (name == "vkl" || name == "1")
        return ControllerType::Vkl;
    if (name == "prq" || name == "alpha" || name == "2")
        return ControllerType::PrqAlpha;
    return std::nullopt;
}

std::string_view controllerTypeName(ControllerType type) {
    switch (type) {
    case ControllerType::QraWra:
        return "qra";
    case ControllerType::Vkl:
        return "vkl";
    case ControllerType::PrqAlpha:
        return "prq";
    }
    // Reached only for a value outside the three enumerators; such a value is named as VKL.
    return "vkl";
}

} // namespace quendal

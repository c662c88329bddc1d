#pragma once

#include <optional>
#include <string_view>

namespace quendal {

// The three controller families. The numeric values are stored in the settings.
enum class ControllerType : int { QraWra = 0, Vkl = 1, PrqAlpha = 2 };

// Parameters per axis of each family.
constexpr int parameterCountOf(ControllerType type) {
    switch (type) {
    case ControllerType::QraWra:
        return 45;
    case ControllerType::Vkl:
        return 49;
    case ControllerType::PrqAlpha:
        return 17;
    }
    return 49;
}

// "qra", "vkl", "prq" as used on command lines.
std::optional<ControllerType> controllerTypeFromName(std::string_view name);
std::string_view controllerTypeName(ControllerType type);

// The transport a link uses. Values are stored in the settings ("IsEthernet").
enum class ConnectionMode : unsigned char { Serial = 0, ComServer = 1, DirectEthernet = 2 };

} // namespace quendal

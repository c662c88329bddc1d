#include "app/command_availability.h"

#include "app/command_ids.h"

namespace quendal {

bool CommandAvailability::disabledFor(int commandId, ControllerType type, ConnectionMode mode) {
    const bool prq = type == ControllerType::PrqAlpha;
    switch (commandId) {
    case cmd::SearchController:
        return prq || mode != ConnectionMode::Serial;
    case cmd::CurrentSettings:
    case cmd::Reset:
    case cmd::StatusMonitor:
    case cmd::Password:
        return prq;
    case cmd::FirmwareUpdate:
        return prq || mode == ConnectionMode::ComServer;
    default:
        return false;
    }
}

} // namespace quendal

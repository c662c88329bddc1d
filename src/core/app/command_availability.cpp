/*
 * Decides, for each command, whether the controller type and the connection mode grey it out; any
 * id not listed in the switch stays enabled.
 */
#include "app/command_availability.h"

#include "app/command_ids.h"

namespace quendal {

bool CommandAvailability::disabledFor(int commandId, ControllerType type, ConnectionMode mode) {
    const bool prq = type == ControllerType::PrqAlpha;
    switch (commandId) {
    case cmd::SearchController:
        // Enabled only for non-PRQ controllers on a serial link, so a VKL reached over ComServer
        // has this greyed.
        return prq || mode != ConnectionMode::Serial;
    case cmd::CurrentSettings:
    case cmd::Reset:
    case cmd::StatusMonitor:
    case cmd::Password:
        return prq;
    case cmd::CardSendProgram:
    case cmd::CardSendParameter:
    case cmd::CardSendRegister:
    case cmd::CardReceiveProgram:
    case cmd::CardReceiveParameter:
    case cmd::CardReceiveRegister:
    case cmd::CardDirectory:
    case cmd::CardDeleteProgram:
    case cmd::CardDeleteParameter:
    case cmd::CardDeleteRegister:
    case cmd::CardFormat:
        return !prq; // only PRQ-alpha controllers carry a NornCard
    case cmd::FirmwareUpdate:
        // Greyed for PRQ-alpha and for ComServer links; a non-PRQ controller on any other mode
        // keeps it.
        return prq || mode == ConnectionMode::ComServer;
    default:
        return false;
    }
}

} // namespace quendal

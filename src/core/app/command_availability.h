#pragma once

#include "link/controller_type.h"

namespace quendal {

// Which commands the controller type and the connection mode grey out.
class CommandAvailability {
public:
    static bool disabledFor(int commandId, ControllerType type, ConnectionMode mode);
};

} // namespace quendal

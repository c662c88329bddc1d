#pragma once

namespace quendal::sim {

class SimCommandTable;

// The controller password (QRA/WRA and VKL; a PRQ-alpha refuses all of it):
// "PWR" the permission state, "PA" + password to enable the controller,
// "PS" + password to change it ("PS " deletes it), "PWS" + bits to choose
// the protected areas. Before any other family sees a command, a locked
// controller refuses the reads and writes of its protected areas
// (ControllerProtection); install it after the program memory, whose upload
// data must reach it untouched.
class PasswordCommands {
public:
    static void install(SimCommandTable& table);
};

} // namespace quendal::sim

#pragma once

namespace quendal::sim {

class SimCommandTable;

// Installs every command family of the simulated controller. A new family
// lives in its own file pair and adds one line to installAll().
class CommandFamilies {
public:
    static void installAll(SimCommandTable& table);
};

} // namespace quendal::sim

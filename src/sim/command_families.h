#pragma once

namespace quendal::sim {

class SimCommandTable;

// Installs every command family of the simulated controller. A new family
// lives in its own file pair and adds one line to installAll(). One table
// serves every bus: a handler keeps its state in the controller (state<T>()),
// never in itself.
class CommandFamilies {
public:
    static void installAll(SimCommandTable& table);
};

} // namespace quendal::sim

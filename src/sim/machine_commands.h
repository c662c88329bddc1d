#pragma once

namespace quendal::sim {

class SimCommandTable;
class SimController;
class SimMachine;

// The machine's commands: moves, jogs, reference runs, stops and rest
// queries of the axes ("1+500", "2A-10", "1L+", "10-", "1S", "1=H"), the
// axis count "IAR", limit switches "SUI", extended status "SE", A/D channels,
// and the digital inputs and outputs of every family. Before any command the
// machine catches up with the time and writes its counters, encoders and
// temperatures into the parameter memory, so "1P20R" reads a live value; and
// "SB" gains the limit-switch and power stage bits.
class MachineCommands {
public:
    static void install(SimCommandTable& table);
    // The controller's machine, with as many axes as its parameter memory.
    static SimMachine& machineOf(SimController& controller);
    // Sets the axis count of the machine and the parameter memory (1 … 8).
    static void setAxes(SimController& controller, int count);
};

} // namespace quendal::sim

/*
 * Collects the machine's command-line options and applies them to a simulated controller.
 * accepts() tells the option parser which names belong here, take() checks and stores each value,
 * and apply() runs once the controller exists. apply() sets the axis count before anything that
 * depends on it. synopsis() and usage() supply the help text for these options.
 */
#include "machine_options.h"

#include "machine_commands.h"
#include "sim_controller.h"
#include "sim_machine.h"

#include <charconv>

namespace quendal::sim {

bool MachineOptions::accepts(const std::string& arg) {
    return arg == "--axes" || arg == "--travel" || arg == "--input" || arg == "--temperature" ||
           arg == "--power-stage-error";
}

bool MachineOptions::take(const std::string& arg, const std::string& value, std::string& error) {
    // Ranges: --temperature 0 to 150, --travel 0 to 100000000, --axes and --power-stage-error 1 to
    // kMaxAxes, --input 1 to kInputs. Example: "--axes 0" fails with "--axes: '0' is not a number
    // from 1 to …".
    const long low = arg == "--temperature" || arg == "--travel" ? 0 : 1;
    const long high = arg == "--axes" || arg == "--power-stage-error" ? SimMachine::kMaxAxes
                      : arg == "--input"                              ? SimMachine::kInputs
                      : arg == "--temperature"                        ? 150
                                                                      : 100'000'000;
    long n = 0;
    // The value must parse completely; "12abc" or an empty value leads to the error below.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || n < low || n > high) {
        error = arg + ": '" + value + "' is not a number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    // n lies within the checked range, at most 100000000, so it fits in an int.
    const int v = static_cast<int>(n);
    // Repeated --input values accumulate, while any other option given twice keeps its last value.
    if (arg == "--axes")
        axes = v;
    else if (arg == "--travel")
        travel = static_cast<double>(n);
    else if (arg == "--input")
        inputs.push_back(v);
    else if (arg == "--temperature")
        temperature = v;
    else
        powerStageError = v;
    return true;
}

void MachineOptions::apply(SimController& controller) const {
    // Axes come first, because setAxes reconfigures the parameter memory; otherwise machineOf
    // below would size the machine to the default axis count.
    if (axes)
        MachineCommands::setAxes(controller, *axes);
    SimMachine& machine = MachineCommands::machineOf(controller);
    if (travel)
        machine.setTravel(*travel);
    for (int input : inputs)
        machine.setInput(input, true);
    // The temperature reaches every axis the machine has once the axis count is final.
    for (SimMachine::Axis& axis : machine.axes) {
        if (temperature)
            axis.temperature = *temperature;
    }
    // An axis number beyond the machine's axis count is ignored; the option is 1-based, so 2 marks
    // machine.axes[1].
    if (powerStageError && *powerStageError <= static_cast<int>(machine.axes.size()))
        machine.axes[static_cast<std::size_t>(*powerStageError - 1)].powerStageError = true;
}

const char* MachineOptions::synopsis() {
    return "                   [--axes N] [--travel N] [--input N]... [--temperature C]\n"
           "                   [--power-stage-error AXIS]";
}

const char* MachineOptions::usage() {
    return "The machine:\n"
           "  --axes N        axes 1-8 (default 2); each moves at its parameter 14 in steps/s\n"
           "  --travel N      limit switches N steps either side of the start (default "
           "-22000/+198000)\n"
           "  --input N       input N is on (repeatable)\n"
           "  --temperature C power stage temperature (default 45)\n"
           "  --power-stage-error AXIS  the power stage of AXIS reports an error";
}

} // namespace quendal::sim

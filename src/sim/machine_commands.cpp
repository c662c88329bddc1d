/*
 * Hooks the simulated machine into the command table as an interceptor; when it returns nullopt,
 * the command is not answered here. Before each command it gets, the SimMachine is sized to the
 * parameter memory's axis count and synced to the command time, writing its live values into that
 * memory. "SB" is answered here from the program run's status plus machine bits, and any other
 * text is passed to SimMachine::handle.
 */
#include "machine_commands.h"

#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "program_run.h"
#include "sim_command_table.h"
#include "sim_controller.h"
#include "sim_machine.h"

namespace quendal::sim {

namespace {

// VKL power stages report their temperature (parameter 48 "1").
void markTemperature(SimController& controller, ParameterRegisterMemory& memory) {
    // On a VKL controller, parameter 48 becomes "1" on every axis; other families keep their
    // default value.
    if (controller.type == ControllerType::Vkl)
        for (int axis = 1; axis <= memory.axisCount(); ++axis)
            memory.setParameter(axis, 48, "1");
}

// "SB" of the program run, with bit 2 (a limit switch) and bit 3 (a power
// stage error) of the machine; the controller sends bit 0 last.
std::string generalStatus(const SimCommand& cmd, const SimMachine& machine) {
    ProgramRun& run = cmd.controller.state<ProgramRun>();
    // Brings the program run up to the command time before its status is read.
    run.advance(cmd.now);
    std::string status = run.statusText();
    if (machine.limitActive())
        status[5] = '1';
    if (machine.powerStageError())
        status[4] = '1';
    return status;
}

} // namespace

SimMachine& MachineCommands::machineOf(SimController& controller) {
    ParameterRegisterMemory& memory = ParameterRegisterCommands::memoryOf(controller);
    SimMachine& machine = controller.state<SimMachine>();
    // The machine is resized only when the counts differ, so axis state survives ordinary calls; a
    // count change also writes the temperature marks again.
    if (static_cast<int>(machine.axes.size()) != memory.axisCount()) {
        machine.setAxisCount(memory.axisCount());
        markTemperature(controller, memory);
    }
    return machine;
}

void MachineCommands::setAxes(SimController& controller, int count) {
    ParameterRegisterMemory& memory = ParameterRegisterCommands::memoryOf(controller);
    // configure resets every parameter to the family defaults, so the temperature marks must be
    // written after it.
    memory.configure(controller.type, count);
    controller.state<SimMachine>().setAxisCount(count);
    markTemperature(controller, memory);
}

void MachineCommands::install(SimCommandTable& table) {
    table.addInterceptor([](const SimCommand& cmd) -> std::optional<SimReply> {
        SimMachine& machine = machineOf(cmd.controller);
        // Syncing before anything is answered means parameter reads such as "1P20R" see the value
        // at cmd.now.
        machine.sync(ParameterRegisterCommands::memoryOf(cmd.controller), cmd.controller.type,
                     cmd.now);
        if (cmd.text == "SB")
            return SimReply::ack(generalStatus(cmd, machine));
        const auto answer = machine.handle(cmd.text, cmd.controller.type);
        if (!answer)
            return std::nullopt; // another family's command
        // The pair holds acceptance first and the reply text second.
        return answer->first ? SimReply::ack(answer->second) : SimReply::nak();
    });
}

} // namespace quendal::sim

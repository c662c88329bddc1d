/*
 * Sends the status, keep and delete-register commands, and the numbered parameter and register
 * accesses, to the controller's ParameterRegisterMemory through one shared handler. The pattern
 * entry matches any text the memory understands, including several blank-separated parts.
 */
#include "parameter_register_commands.h"

#include "parameter_register_memory.h"
#include "sim_command_table.h"
#include "sim_controller.h"

namespace quendal::sim {

ParameterRegisterMemory& ParameterRegisterCommands::memoryOf(SimController& controller) {
    auto& memory = controller.state<ParameterRegisterMemory>();
    // A change of family sets the memory up again, which resets every value to that family's
    // defaults with kDefaultAxes axes.
    if (!memory.configured() || memory.type() != controller.type)
        memory.configure(controller.type, ParameterRegisterMemory::kDefaultAxes);
    return memory;
}

void ParameterRegisterCommands::install(SimCommandTable& table) {
    const auto answer = [](const SimCommand& command) {
        const auto reply = memoryOf(command.controller).handle(command.text);
        // Text that is not understood and a refused part both give a NAK; with several parts, only
        // the last part's reply counts.
        if (!reply || !reply->accepted)
            return SimReply::nak();
        return SimReply::ack(reply->text);
    };
    table.addExact("S", answer);
    table.addExact("SA", answer);
    table.addExact("QDR", answer);
    table.addPattern(&ParameterRegisterMemory::understands, answer);
}

} // namespace quendal::sim

/*
 * Answers the axis count from the parameter memory, and the X and Y positions from the
 * controller's ProgramRun. The run is advanced to the command time first, so a running program
 * reports where it is now.
 */
#include "motion_commands.h"

#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "program_run.h"
#include "sim_command_table.h"
#include "sim_controller.h"

#include <cmath>
#include <string>

namespace quendal::sim {

namespace {

SimCommandTable::Handler position(double ProgramRun::*axis) {
    return [axis](const SimCommand& cmd) {
        ProgramRun& run = cmd.controller.state<ProgramRun>();
        run.advance(cmd.now);
        // lround rounds halves away from zero: 12.5 reads "13" and -12.5 reads "-13".
        return SimReply::ack(std::to_string(std::lround(run.*axis)));
    };
}

} // namespace

void MotionCommands::install(SimCommandTable& table) {
    table.addExact("IAR", [](const SimCommand& cmd) {
        return SimReply::ack(
            std::to_string(ParameterRegisterCommands::memoryOf(cmd.controller).axisCount()));
    });
    table.addExact("XP20R", position(&ProgramRun::x));
    table.addExact("YP20R", position(&ProgramRun::y));
}

} // namespace quendal::sim

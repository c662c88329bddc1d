/*
 * Fills one shared command table with every family of the simulated controller, calling each
 * family's install once and in a fixed order. Besides its commands, the firmware family also sets
 * the table's raw receiver, which sees incoming bytes before they are parsed as lines.
 */
#include "command_families.h"

#include "firmware_commands.h"
#include "identification_commands.h"
#include "machine_commands.h"
#include "memory_card_commands.h"
#include "motion_commands.h"
#include "parameter_register_commands.h"
#include "password_commands.h"
#include "program_memory_commands.h"
#include "program_run_commands.h"

namespace quendal::sim {

void CommandFamilies::installAll(SimCommandTable& table) {
    IdentificationCommands::install(table);
    ParameterRegisterCommands::install(table);
    ProgramMemoryCommands::install(table);
    PasswordCommands::install(table);
    ProgramRunCommands::install(table);
    MachineCommands::install(table);
    MemoryCardCommands::install(table);
    MotionCommands::install(table);
    FirmwareCommands::install(table);
}

} // namespace quendal::sim

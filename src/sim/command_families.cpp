#include "command_families.h"

#include "identification_commands.h"
#include "parameter_register_commands.h"

namespace quendal::sim {

void CommandFamilies::installAll(SimCommandTable& table) {
    IdentificationCommands::install(table);
    ParameterRegisterCommands::install(table);
}

} // namespace quendal::sim

#include "machine_cli_command.h"

#include "machine_procedures.h"

namespace quendal::cli {

bool MachineCliCommand::checkArguments(const std::vector<std::string>& args,
                                       std::string& error) const {
    const auto problem = MachineProcedures::checkArguments(m_name, args);
    if (problem)
        error = *problem;
    return !problem;
}

int MachineCliCommand::run(CliContext& context) {
    return MachineProcedures(context.link, context.op, context.out, context.err)
        .run(m_name, context.options.args);
}

} // namespace quendal::cli

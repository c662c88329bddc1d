#include "cli_app.h"

#include "app/string_table.h"
#include "cli_transport.h"
#include "commands/autorun_cli_command.h"
#include "commands/discover_cli_command.h"
#include "commands/info_cli_command.h"
#include "commands/program_cli_command.h"
#include "commands/run_cli_command.h"
#include "commands/search_cli_command.h"
#include "commands/send_cli_command.h"
#include "commands/serve_cli_command.h"
#include "commands/set_ip_cli_command.h"
#include "commands/set_file_cli_command.h"
#include "link/controller_link.h"

#include <unistd.h>

namespace quendal::cli {

int failureStatus(const ControllerLink& link) {
    return link.lastFailure() != LinkFailure::None ? ExitLinkFailed : ExitRefused;
}

CliApp::CliApp(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {
    add(std::make_unique<SendCliCommand>());
    add(std::make_unique<InfoCliCommand>());
    add(std::make_unique<ProgramCliCommand>());
    add(std::make_unique<AutorunCliCommand>());
    add(std::make_unique<RunCliCommand>());
    add(std::make_unique<SearchCliCommand>());
    add(std::make_unique<ResetCliCommand>());
    add(std::make_unique<SetFileCliCommand>(SetFileCliCommand::Kind::Parameters));
    add(std::make_unique<SetFileCliCommand>(SetFileCliCommand::Kind::Registers));
    add(std::make_unique<ServeCliCommand>());
    add(std::make_unique<DiscoverCliCommand>());
    add(std::make_unique<SetIpCliCommand>());
}

CliApp::~CliApp() = default;

void CliApp::add(std::unique_ptr<CliCommand> command) {
    const std::string name = command->name();
    m_commands[name] = std::move(command);
}

int CliApp::usageError(const std::string& error) {
    m_err << "quendal-cli: " << error << "\n" << CliOptions::usage();
    return ExitUsage;
}

int CliApp::run(const std::vector<std::string>& argv) {
    std::string error;
    const auto options = CliOptions::parse(argv, error);
    if (!options)
        return usageError(error);
    if (options->help) {
        m_out << CliOptions::usage();
        return ExitOk;
    }
    const auto found = m_commands.find(options->command);
    if (found == m_commands.end())
        return usageError("unknown command \"" + options->command + "\"");
    CliCommand& command = *found->second;
    if (!command.checkArguments(options->args, error))
        return usageError(command.name() + ": " + error);
    const std::string missing = command.needsController() ? CliTransport::check(*options) : "";
    if (!missing.empty())
        return usageError(missing);

    StringTable::instance().setLanguage(options->english ? Language::English : Language::German);
    CliOperator op(m_err, options->yes, isatty(STDERR_FILENO) == 1);
    ControllerLink link(op);
    link.controllerType = options->type;
    link.addressPrefix = options->type == ControllerType::PrqAlpha ? "" : options->address;
    link.checksumOn = options->checksum && options->type != ControllerType::PrqAlpha;
    link.timeoutMs = options->timeoutMs;
    link.intervalMs = 250;
    if (command.needsController())
        if (const int status = CliTransport::open(*options, link, op, m_err); status != ExitOk)
            return status;
    CliContext context{*options, link, op, m_out, m_err};
    return command.run(context);
}

} // namespace quendal::cli

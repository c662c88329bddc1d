/*
 * Builds the quendal-cli command line with CLI11 and runs the one command it selects. parseInto()
 * sets up the app, the global options and each command's subcommand, then parses. It turns help,
 * version and parse errors into an exit status, and otherwise returns -1 with the chosen command
 * found. parse() stops at that point for tests. run() goes on to set up a ControllerLink from the
 * options, opens the transport only when the command needs a controller, and calls the command's
 * run(). Parsed keeps the app together with the commands and options whose members the CLI11
 * options write into.
 */
#include "cli_app.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "cli_transport.h"
#include "cli_version.h"
#include "commands/autorun_cli_command.h"
#include "commands/card_cli_command.h"
#include "commands/current_cli_command.h"
#include "commands/discover_cli_command.h"
#include "commands/drawing_cli_command.h"
#include "commands/firmware_cli_command.h"
#include "commands/info_cli_command.h"
#include "commands/machine_cli_command.h"
#include "commands/machine_procedures.h"
#include "commands/password_cli_command.h"
#include "commands/program_cli_command.h"
#include "commands/run_cli_command.h"
#include "commands/search_cli_command.h"
#include "commands/send_cli_command.h"
#include "commands/serve_cli_command.h"
#include "commands/set_file_cli_command.h"
#include "commands/set_ip_cli_command.h"
#include "documents/text_file.h"
#include "link/controller_link.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

namespace {

// Every command of quendal-cli, in the order --help lists them.
std::vector<std::unique_ptr<CliCommand>> makeCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(std::make_unique<SendCliCommand>());
    commands.push_back(std::make_unique<InfoCliCommand>());
    commands.push_back(std::make_unique<SearchCliCommand>());
    commands.push_back(std::make_unique<ResetCliCommand>());
    commands.push_back(std::make_unique<ProgramCliCommand>());
    commands.push_back(std::make_unique<AutorunCliCommand>());
    commands.push_back(std::make_unique<RunCliCommand>());
    // The same class is registered twice, once per Kind, so the two become separate subcommands.
    commands.push_back(std::make_unique<SetFileCliCommand>(SetFileCliCommand::Kind::Parameters));
    commands.push_back(std::make_unique<SetFileCliCommand>(SetFileCliCommand::Kind::Registers));
    // One MachineCliCommand per name from MachineProcedures, placed between the file commands and
    // "current" in the help listing.
    for (const std::string& name : MachineProcedures::commands())
        commands.push_back(std::make_unique<MachineCliCommand>(name));
    commands.push_back(std::make_unique<CurrentCliCommand>());
    commands.push_back(std::make_unique<PasswordCliCommand>());
    commands.push_back(std::make_unique<ServeCliCommand>());
    commands.push_back(std::make_unique<DiscoverCliCommand>());
    commands.push_back(std::make_unique<SetIpCliCommand>());
    commands.push_back(std::make_unique<CardCliCommand>());
    commands.push_back(std::make_unique<DrawingCliCommand>());
    commands.push_back(std::make_unique<FirmwareCliCommand>());
    return commands;
}

// The one place that says which transport option a controller command
// needs; empty when the options name exactly one.
std::string missingTransport(const CliOptions& options) {
    return CliTransport::check(options);
}

// The chosen subcommand path below `app`, e.g. "program send".
std::string chosenPath(const CLI::App& app) {
    // Follows the first chosen subcommand at each level until one has none. For example, "program"
    // chosen with its "send" gives "program send"; with no subcommand the result is "".
    std::string path;
    for (const CLI::App* sub = &app;;) {
        const auto chosen = sub->get_subcommands();
        if (chosen.empty())
            return path;
        sub = chosen.front();
        path += (path.empty() ? "" : " ") + sub->get_name();
    }
}

// CLI11's help, without the "[]" a hidden positional leaves in the usage line.
class CliFormatter final : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        std::string usage = CLI::Formatter::make_usage(app, std::move(name));
        // Each erase removes the space and both brackets, and the search restarts from the front,
        // so every " []" is removed.
        for (auto at = usage.find(" []"); at != std::string::npos; at = usage.find(" []"))
            usage.erase(at, 3);
        return usage;
    }
};

const char* const kFooter =
    "Global options may stand before or after the command; \"COMMAND --help\" describes\n"
    "each command. Text beginning with '-' follows \"--\" (send -- -TEXT).\n"
    "Results go to stdout; warnings, errors and progress (on a terminal) to stderr.\n"
    "Exit status: 0 done, 1 refused by the controller or the operator, 2 the link\n"
    "failed, 64 usage error.";

} // namespace

int failureStatus(const ControllerLink& link) {
    // Any recorded link failure means the link already explained itself (exit 2); with None the
    // failure came from the controller or the operator (exit 1).
    return link.lastFailure() != LinkFailure::None ? ExitLinkFailed : ExitRefused;
}

int refusedStatus(const ControllerLink& link, std::ostream& err) {
    err << formatText(tr(sid::ReadRefused), {link.lastRefusedCommand()}) << std::endl;
    return ExitRefused;
}

bool inputReadable(const std::string& file, std::ostream& err) {
    // The stream is opened only to test readability; it is closed on return.
    std::ifstream in;
    if (openForReading(file, in))
        return true;
    err << "cannot read " << file << std::endl;
    return false;
}

// The app, options and commands live together because CLI11 writes parsed values into members of
// the options and commands, so all of them must outlive the parse.
struct CliApp::Parsed {
    CLI::App app{"quendal-cli: the controller procedures of Quendal-Vode without a screen.",
                 "quendal-cli"};
    CliOptions options;
    std::vector<std::unique_ptr<CliCommand>> commands;
    // subcommands[i] is the CLI::App that commands[i]->define() returned, and it is owned by app.
    std::vector<CLI::App*> subcommands; // parallel to commands
    CliCommand* chosen = nullptr;
    bool json = false; // the chosen subcommand was given --json
};

CliApp::CliApp(std::ostream& out, std::ostream& err, bool progress)
    : m_out(out), m_err(err), m_progress(progress) {}

CliApp::~CliApp() = default;

int CliApp::usageError(const std::string& error, const std::string& command) {
    // For example, error "no command given" with an empty command prints the hint "quendal-cli
    // --help", while command "program send" prints "quendal-cli program send --help".
    m_err << "quendal-cli: " << error << "\n"
          << "Run \"quendal-cli " << (command.empty() ? "" : command + " ")
          << "--help\" for more information.\n";
    return ExitUsage;
}

int CliApp::parseInto(const std::vector<std::string>& argv, Parsed& parsed, std::string* error) {
    CLI::App& app = parsed.app;
    // Lets an option the subcommand does not know fall through to the top-level app, which is how
    // global options work after the command.
    app.fallthrough(); // inherited: global options after the subcommand
    app.require_subcommand(1);
    app.footer(kFooter);
    app.formatter(std::make_shared<CliFormatter>());
    app.get_formatter()->column_width(34);
    app.set_version_flag("--version", cliVersionText(), "Print the version and build and exit");
    parsed.options.define(app);
    parsed.commands = makeCommands();
    // Defined in makeCommands() order, which keeps subcommands parallel to commands and fixes the
    // --help order.
    for (const auto& command : parsed.commands)
        parsed.subcommands.push_back(command->define(app));

    // CLI11's vector overload of parse() consumes its arguments from the back, so the vector is
    // handed over reversed.
    std::vector<std::string> reversed(argv.rbegin(), argv.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        m_out << app.help();
        return ExitOk;
    } catch (const CLI::CallForVersion& e) {
        m_out << e.what() << "\n";
        return ExitOk;
    } catch (const CLI::CallForAllHelp&) {
        m_out << app.help("", CLI::AppFormatMode::All);
        return ExitOk;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        // require_subcommand(1) fails with a RequiredError when nothing is chosen; that case, or
        // an empty message, becomes a plain "no command given".
        if (message.empty() || dynamic_cast<const CLI::RequiredError*>(&e)) {
            if (app.get_subcommands().empty())
                message = "no command given";
        }
        if (error)
            *error = message;
        // The help hint names the deepest subcommand reached, so the user is pointed at that
        // command's own --help.
        return usageError(message, chosenPath(app));
    }
    parsed.options.command = chosenPath(app);
    // --json may belong to any level of the chosen chain (command or sub-verb); a missing option
    // gives null, and any level that was given it sets json.
    for (const CLI::App* sub = &app; sub; ) {
        const CLI::Option* json = sub->get_option_no_throw("--json");
        parsed.json = parsed.json || (json && json->count() > 0);
        const auto chosen = sub->get_subcommands();
        sub = chosen.empty() ? nullptr : chosen.front();
    }
    // No break: if several entries reported parsed, the last one would win.
    for (std::size_t i = 0; i < parsed.commands.size(); ++i)
        if (parsed.subcommands[i]->parsed())
            parsed.chosen = parsed.commands[i].get();
    // Only controller commands need a transport option, so offline commands parse without --port
    // or its alternatives.
    if (parsed.chosen && parsed.chosen->needsController()) {
        const std::string missing = missingTransport(parsed.options);
        if (!missing.empty()) {
            if (error)
                *error = missing;
            return usageError(missing, parsed.options.command);
        }
    }
    // -1 is the "go on" signal; parse() and run() treat every other value as a finished exit
    // status.
    return -1;
}

std::optional<CliOptions> CliApp::parse(const std::vector<std::string>& argv, std::string& error) {
    Parsed parsed;
    error.clear();
    // Help and --version also return a status here, ExitOk, so parse() gives nullopt for them with
    // error left empty.
    if (parseInto(argv, parsed, &error) != -1)
        return std::nullopt;
    return parsed.options;
}

std::vector<std::string> CliApp::commandNames() {
    CLI::App app;
    std::vector<std::string> names;
    for (const auto& command : makeCommands())
        names.push_back(command->define(app)->get_name());
    return names;
}

int CliApp::run(const std::vector<std::string>& argv) {
    Parsed parsed;
    if (const int status = parseInto(argv, parsed, nullptr); status != -1)
        return status;
    const CliOptions& options = parsed.options;
    CliCommand& command = *parsed.chosen;

    // Set before any output, so every message from the operator and the link uses the chosen
    // language.
    StringTable::instance().setLanguage(options.english ? Language::English : Language::German);
    CliOperator op(m_out, m_err, options.yes, m_progress);
    ControllerLink link(op);
    link.controllerType = options.type;
    // PrqAlpha never gets an address prefix or a checksum. For example, --type prq --address 3
    // --checksum yields prefix "" and checksumOn false.
    link.addressPrefix = options.type == ControllerType::PrqAlpha ? "" : options.address;
    link.checksumOn = options.checksum && options.type != ControllerType::PrqAlpha;
    link.timeoutMs = options.timeoutMs;
    link.intervalMs = 250;
    // A failed open returns its own status before the command runs; offline commands keep a link
    // that is never opened.
    if (command.needsController())
        if (const int opened = CliTransport::open(options, link, op, m_err); opened != ExitOk)
            return opened;
    // With --json stdout carries the JSON value only.
    if (parsed.json)
        op.redirectMessages(m_err);
    // m_in may be null, which CliContext takes to mean standard input.
    CliContext context{options, link, op, m_out, m_err, m_in};
    const int status = command.run(context);
    // The checksum hint follows only a failure, and only when the link reports that the controller
    // asked for a checksum.
    if (status != ExitOk && link.controllerWantsChecksum())
        m_err << "quendal-cli: the controller refuses commands without a checksum: add --checksum"
              << std::endl;
    return status;
}

} // namespace quendal::cli

/*
 * Builds one CLI11 subcommand per live-operation name. define adds only the positionals and flags
 * that this name takes. run rebuilds them into a flat argument list, checks it again with
 * MachineProcedures::checkArguments and hands it to MachineProcedures::run. An instance serves
 * only the name it was constructed with.
 */
#include "machine_cli_command.h"

#include "live/motion_commands.h"
#include "machine_procedures.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

namespace {

// Any name not listed here, "status" among them, gets the status description.
const char* describe(const std::string& name) {
    if (name == "position")
        return "Print the counter of every axis";
    if (name == "move")
        return "Move an axis by (or to) DISTANCE and wait until it rests";
    if (name == "reference")
        return "Reference run of an axis, waiting until it rests";
    if (name == "stop")
        return "Stop every axis";
    if (name == "frequency")
        return "Set the run frequency of an axis";
    if (name == "io")
        return "Print inputs, outputs and limit switches (once, or every MS until interrupted)";
    if (name == "output")
        return "Switch an output on or off and read it back";
    return "Print extended and general status in words, and the power stage temperatures";
}

// A CLI11 validator that uses the same MotionCommands::isMoveText test as checkArguments, so both
// layers accept the same texts. An empty returned string means the text is accepted.
const CLI::Validator kDistance(
    [](std::string& text) -> std::string {
        return quendal::MotionCommands::isMoveText(text)
                   ? ""
                   : "\"" + text + "\" is not a number (e.g. 500, -250, +12.5)";
    },
    "NUMBER", "distance");

} // namespace

CLI::App* MachineCliCommand::define(CLI::App& app) {
    CLI::App* command = app.add_subcommand(m_name, describe(m_name));
    const auto axis = [&] {
        command->add_option("AXIS", m_axis, "Axis 1 to 8")->required()->check(CLI::Range(1, 8));
    };
    const auto noWait = [&] {
        command->add_flag("--no-wait", m_noWait, "Return once the controller took the command");
    };
    const auto json = [&] { command->add_flag("--json", m_json, "Print one JSON object"); };
    // position and status take only --json. stop and any unlisted name get no options at all.
    if (m_name == "position" || m_name == "status") {
        json();
    } else if (m_name == "move") {
        axis();
        command->add_option("DISTANCE", m_value, "Steps to move, or the target with --absolute")
            ->required()
            ->check(kDistance);
        command->add_flag("--absolute", m_absolute, "DISTANCE is the target counter");
        noWait();
    } else if (m_name == "reference") {
        axis();
        command->add_option("DIRECTION", m_value, "plus or minus")
            ->required()
            ->check(CLI::IsMember({"plus", "minus"}));
        noWait();
    } else if (m_name == "frequency") {
        axis();
        command->add_option("HZ", m_value, "Run frequency in Hz")
            ->required()
            ->check(CLI::Range(1, 1'000'000));
    } else if (m_name == "io") {
        command->add_option("--watch", m_watchMs, "Poll every MS milliseconds until interrupted")
            ->type_name("MS")
            ->check(CLI::Range(10, 3'600'000));
        json();
    } else if (m_name == "output") {
        command->add_option("N", m_number, "Output number")->required()->check(CLI::Range(1, 128));
        command->add_option("STATE", m_value, "on or off")
            ->required()
            ->check(CLI::IsMember({"on", "off"}));
    }
    // A DISTANCE such as -500 is a number, not an option.
    command->allow_extras(false);
    return command;
}

int MachineCliCommand::run(CliContext& context) {
    std::vector<std::string> args;
    // output puts its number where the others put the axis. m_axis stays 0 for commands without
    // AXIS, so nothing is pushed for them. For example, "move 2 -500 --absolute" becomes {"2",
    // "-500", "--absolute"}.
    if (m_name == "output")
        args.push_back(std::to_string(m_number));
    else if (m_axis != 0)
        args.push_back(std::to_string(m_axis));
    if (!m_value.empty())
        args.push_back(m_value);
    if (m_absolute)
        args.push_back("--absolute");
    if (m_noWait)
        args.push_back("--no-wait");
    if (m_json)
        args.push_back("--json");
    // --watch becomes two entries, flag then value, which matches how positional() skips the
    // value.
    if (m_watchMs) {
        args.push_back("--watch");
        args.push_back(std::to_string(*m_watchMs));
    }
    // The rebuilt list is checked with the same rules run relies on. A mismatch ends with
    // ExitUsage before the link is used.
    if (const auto problem = MachineProcedures::checkArguments(m_name, args)) {
        context.err << "quendal-cli " << m_name << ": " << *problem << "\n";
        return ExitUsage;
    }
    return MachineProcedures(context.link, context.op, context.out, context.err).run(m_name, args);
}

} // namespace quendal::cli

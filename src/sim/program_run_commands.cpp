/*
 * Registers the program-run commands on a shared command table. Each handler reaches the
 * controller's ProgramRun through runOf, which first catches the run up to the command's arrival
 * time, so controls and queries act on the state the run has reached by then. The start commands
 * take the program name and line reference from the text after their two-letter prefix and look
 * the lines up in the controller's ProgramMemory.
 */
#include "program_run_commands.h"

#include "program_command_text.h"
#include "program_memory.h"
#include "program_run.h"
#include "sim_command_table.h"
#include "sim_controller.h"

#include <charconv>

namespace quendal::sim {

namespace {

// The run of the controller, caught up with the time of the command.
ProgramRun& runOf(const SimCommand& cmd) {
    ProgramRun& run = cmd.controller.state<ProgramRun>();
    // Advancing before the handler acts means a pause, step or query never sees a run frozen at
    // the previous command's time.
    run.advance(cmd.now);
    return run;
}

// Checks only the N and A parts, not the number, so "QP" with "N2A" still reaches startAtLineOne
// and is refused there.
bool isStartCommand(std::string_view text) {
    if (!text.starts_with("QP"))
        return false;
    const auto command = ProgramCommandText::parse(text.substr(2));
    return command && command->kind == 'N' && command->suffix == 'A';
}

// "QP"/"UP" + name + " N1A": the stored program from line 1, running or waiting for a step.
SimCommandTable::Handler startAtLineOne(bool stepping) {
    return [stepping](const SimCommand& cmd) {
        const auto command = ProgramCommandText::parse(cmd.text.substr(2));
        if (!command || command->kind != 'N' || command->suffix != 'A' || command->number != 1)
            return SimReply::nak();
        const auto* lines = cmd.controller.state<ProgramMemory>().find(command->name);
        // An unknown program name is refused before the run is touched, so a running program keeps
        // running.
        if (!lines)
            return SimReply::nak();
        runOf(cmd).start(command->name, *lines, cmd.now, stepping);
        return SimReply::ack();
    };
}

// The action has no way to refuse, so these commands are always acknowledged.
SimCommandTable::Handler acting(void (*action)(ProgramRun&, const SimCommand&)) {
    return [action](const SimCommand& cmd) {
        action(runOf(cmd), cmd);
        return SimReply::ack();
    };
}

SimCommandTable::Handler reading(std::string (*value)(const ProgramRun&)) {
    return [value](const SimCommand& cmd) { return SimReply::ack(value(runOf(cmd))); };
}

SimReply setBreakpoint(const SimCommand& cmd) {
    int line = 0;
    const auto [end, ec] =
        std::from_chars(cmd.argument.data(), cmd.argument.data() + cmd.argument.size(), line);
    if (cmd.argument.empty() || ec != std::errc() ||
        end != cmd.argument.data() + cmd.argument.size() || line < 1)
        return SimReply::nak();
    runOf(cmd).breakpoints.insert(line);
    return SimReply::ack();
}

} // namespace

void ProgramRunCommands::install(SimCommandTable& table) {
    // As a pattern it is tried only after no exact text or prefix matches the command.
    table.addPattern(isStartCommand, startAtLineOne(false));
    table.addPrefix("UP", startAtLineOne(true));
    table.addExact("ST", acting([](ProgramRun& run, const SimCommand&) { run.clearErrors(); }));
    table.addExact("SWA", acting([](ProgramRun& run, const SimCommand&) { run.pause(); }));
    table.addExact("SWS", acting([](ProgramRun& run, const SimCommand& cmd) { run.step(cmd.now); }));
    table.addExact("SWE", acting([](ProgramRun& run, const SimCommand& cmd) { run.resume(cmd.now); }));
    table.addExact("SWBC", acting([](ProgramRun& run, const SimCommand&) { run.breakpoints.clear(); }));
    table.addPrefix("SWBS", setBreakpoint);
    table.addExact("SWR", reading([](const ProgramRun& run) { return run.runStateText(); }));
    table.addExact("SB", reading([](const ProgramRun& run) { return run.statusText(); }));
    table.addExact("IPZR", reading([](const ProgramRun& run) { return std::to_string(run.line()); }));
    table.addExact("IPPR",
                   reading([](const ProgramRun& run) { return std::to_string(run.position()); }));
    table.addExact("INZR",
                   reading([](const ProgramRun& run) { return std::to_string(run.errorAtLine()); }));
    table.addExact("INPR", reading([](const ProgramRun& run) {
                       return std::to_string(run.errorPosition());
                   }));
}

} // namespace quendal::sim

#include "run_cli_command.h"

#include "cli_program_files.h"

#include "app/app_state.h"
#include "documents/run_control.h"
#include "link/controller_link.h"
#include "transfer/program_source.h"
#include "transfer/program_transfer.h"

#include <CLI/CLI.hpp>

#include <thread>

namespace quendal::cli {

namespace {

// The editor side of a run from the command line: no grid, positions printed.
class CliRunView final : public RunControlView {
public:
    CliRunView(std::ostream& out, int rows) : m_out(out), m_rows(rows) {}
    const void* frame() const override { return this; }
    int lastRow() const override { return m_rows; }
    std::vector<int> breakpointRows() const override { return {}; }
    void clearBreakpoints() override {}
    void markErrorLine(int) override {}
    void showPosition(int row, int position) override {
        m_out << "paused at line " << row << ", position " << position << std::endl;
    }
    void endInPlaceEdit() override {}
    void activate() override {}
    void refreshCommandStates() override {}
    void notifyVariableWatch() override {}

private:
    std::ostream& m_out;
    int m_rows;
};

class LoopTimer final : public PollTimer {
public:
    void start(int periodMs) override {
        m_active = true;
        m_period = periodMs;
    }
    void stop() override { m_active = false; }
    bool active() const override { return m_active; }
    int period() const { return m_period; }

private:
    bool m_active = false;
    int m_period = 250;
};

} // namespace

CLI::App* RunCliCommand::define(CLI::App& app) {
    CLI::App* run = app.add_subcommand(
        "run", "Send and start a program and watch it until it ends (exit 1 on a programming or "
               "power stage error; not for prq)");
    run->add_option("FILE", m_args.file, "Program file (.apr)")->type_name("")->required();
    run->add_option("--name", m_args.name, "Name on the controller (default: from the file name)")
        ->type_name("NAME");
    return run;
}

int RunCliCommand::run(CliContext& context) {
    const RunArgs& args = m_args;
    // As in the program editor: this type has no run under control, and its
    // replies to the run commands would read as a program that has ended.
    if (context.options.type == ControllerType::PrqAlpha) {
        context.err << "PRQ-alpha controllers do not run programs under control" << std::endl;
        return ExitUsage;
    }
    const auto source = ProgramSource::readFile(args.file);
    if (!source) {
        context.err << "cannot read " << args.file << std::endl;
        return ExitUsage;
    }
    const std::string name = fitProgramName(
        args.name.empty() ? proposedProgramName(source->proposedName) : args.name,
        context.options.type);

    // Replacing a stored program of the same name on a VKL controller takes
    // the others off it and back: the ones that do not get back are saved
    // in the working folder.
    CliProgramFiles files(".");
    if (context.options.type == ControllerType::Vkl &&
        !files.checkFolder(context.err, "run from a writable folder"))
        return ExitRefused;
    AppState state;
    TransferContext transfer{context.link, context.op, state, files.hooks(state)};
    context.op.setAnswerYes(true); // the program being run replaces a stored one of the same name
    CliRunView view(context.out, static_cast<int>(source->lines.size()));
    LoopTimer timer;
    RunControl control(context.link, context.op, state, view, timer, [&] {
        return ProgramTransfer(transfer).sendProgram({name, source->lines, false});
    });

    control.Start();
    while (timer.active() || state.programPaused) {
        if (state.programPaused) {
            control.Start(); // a pause in the program itself: go on
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(timer.period()));
        control.PollTick();
    }

    switch (control.lastEnd()) {
    case RunEnd::Ended:
        context.out << "program " << name << " ran to its end" << std::endl;
        if (context.link.lastFailure() == LinkFailure::None)
            return ExitOk;
        // The controller was not told that the run is over (program mode left).
        context.err << "stopped: the link failed while closing the run" << std::endl;
        return ExitLinkFailed;
    case RunEnd::ProgrammingError:
        context.out << "stopped at line " << control.errorLine() << ": programming error in \""
                    << control.errorCommand() << "\"" << std::endl;
        return ExitRefused;
    case RunEnd::PowerStageError:
        context.out << "stopped: power stage error" << std::endl;
        return ExitRefused;
    case RunEnd::LinkFailure:
        break;
    case RunEnd::None:
    case RunEnd::Stopped:
        // Nobody stops a run from here: the program was not taken or not started.
        if (context.link.lastFailure() == LinkFailure::None) {
            context.err << "stopped: the controller did not take or start the program" << std::endl;
            return ExitRefused;
        }
        break;
    }
    context.err << "stopped: the link failed" << std::endl;
    return ExitLinkFailed;
}

} // namespace quendal::cli

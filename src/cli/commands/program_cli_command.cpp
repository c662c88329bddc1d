#include "program_cli_command.h"

#include "cli_program_files.h"

#include "app/app_state.h"
#include "link/controller_link.h"
#include "transfer/program_directory.h"
#include "transfer/program_manager.h"
#include "transfer/program_transfer.h"
#include "transfer/vkl_data_text.h"

namespace quendal::cli {

namespace {

// Splits "--flag value" options off the positional arguments.
struct ProgramArgs {
    std::vector<std::string> positional;
    std::string name;
    std::string out = ".";
    bool overwrite = false;
};

bool parseProgramArgs(const std::vector<std::string>& args, ProgramArgs& parsed, std::string& error) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--name" || a == "--out") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            (a == "--name" ? parsed.name : parsed.out) = args[++i];
        } else if (a == "--overwrite") {
            parsed.overwrite = true;
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            parsed.positional.push_back(a);
        }
    }
    return true;
}

} // namespace

bool ProgramCliCommand::checkArguments(const std::vector<std::string>& args, std::string& error) const {
    if (args.empty()) {
        error = "give send, receive, list or delete";
        return false;
    }
    ProgramArgs parsed;
    if (!parseProgramArgs(args, parsed, error))
        return false;
    const std::string& sub = args[0];
    const std::size_t n = parsed.positional.size();
    if (sub == "send" && n != 1)
        error = "send takes one program file";
    else if ((sub == "receive" || sub == "delete") && n == 0)
        error = sub + " takes one or more program names";
    else if (sub == "list" && n != 0)
        error = "list takes no arguments";
    else if (sub != "send" && sub != "receive" && sub != "delete" && sub != "list")
        error = "unknown program command \"" + sub + "\"";
    return error.empty();
}

int ProgramCliCommand::run(CliContext& context) {
    const std::string& sub = context.options.args[0];
    if (sub == "send")
        return send(context);
    if (sub == "receive")
        return receive(context);
    if (sub == "list")
        return list(context);
    return remove(context);
}

int ProgramCliCommand::send(CliContext& context) {
    ProgramArgs args;
    std::string error;
    parseProgramArgs(context.options.args, args, error);
    const auto source = ProgramSource::readFile(args.positional[0]);
    if (!source) {
        context.err << "cannot read " << args.positional[0] << std::endl;
        return ExitUsage;
    }
    // Replacing a program on a VKL controller takes the others off it and
    // back: the ones that do not get back are saved under --out.
    CliProgramFiles files(args.out);
    if (context.options.type == ControllerType::Vkl && args.overwrite &&
        !files.checkFolder(context.err, "give --out a writable folder"))
        return ExitRefused;
    AppState state;
    TransferContext transfer{context.link, context.op, state, files.hooks(state)};
    ProgramTransfer programs(transfer);
    const std::string name = fitProgramName(
        args.name.empty() ? proposedProgramName(source->proposedName) : args.name,
        context.options.type);
    context.op.setAnswerYes(args.overwrite);
    context.op.setDeclineHint("use --overwrite to replace it");
    if (!programs.sendProgram({name, source->lines, false}))
        return failureStatus(context.link);
    return ExitOk;
}

int ProgramCliCommand::receive(CliContext& context) {
    ProgramArgs args;
    std::string error;
    parseProgramArgs(context.options.args, args, error);
    CliProgramFiles files(args.out);
    if (!files.checkFolder(context.err, "give --out a writable folder"))
        return ExitRefused;
    AppState state;
    TransferContext transfer{context.link, context.op, state, files.hooks(state)};
    const bool received = ProgramTransfer(transfer).receiveNamed(args.positional);
    for (const std::string& path : files.written())
        context.out << path << "\n";
    // A local write error is no link failure.
    if (!files.writeError().empty()) {
        context.err << "cannot write " << files.writeError() << std::endl;
        return ExitRefused;
    }
    return received ? ExitOk : failureStatus(context.link);
}

int ProgramCliCommand::list(CliContext& context) {
    AppState state;
    TransferContext transfer{context.link, context.op, state, {}};
    ProgramDirectory directory(transfer);
    const auto entries = directory.list(ListingMode::Controller);
    if (!entries)
        return ExitLinkFailed;
    if (entries->empty() && directory.controllerRefuses()) {
        context.err << "the controller refused the listing (NAK)" << std::endl;
        return ExitRefused;
    }
    for (const std::string& entry : *entries)
        context.out << entry << "\n";
    return ExitOk;
}

int ProgramCliCommand::remove(CliContext& context) {
    ProgramArgs args;
    std::string error;
    parseProgramArgs(context.options.args, args, error);
    // A VKL controller deletes by taking the others off and back: where the
    // ones that do not get back would go is checked before anything is deleted.
    CliProgramFiles files(args.out);
    if (context.options.type == ControllerType::Vkl &&
        !files.checkFolder(context.err, "give --out a writable folder"))
        return ExitRefused;
    AppState state;
    TransferContext transfer{context.link, context.op, state, files.hooks(state)};
    if (!ProgramManager(transfer).deleteNamed(args.positional))
        return failureStatus(context.link);
    return ExitOk;
}

} // namespace quendal::cli

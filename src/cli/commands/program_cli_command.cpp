/*
 * Adds the "program" subcommand and carries out its four verbs, send, receive, list and delete.
 * All four fill the same ProgramArgs. run picks a verb by which sub-app was parsed, and delete is
 * the fallback. Each verb builds a fresh AppState and TransferContext over the context's link and
 * operator. send, receive and delete add file hooks from a CliProgramFiles rooted at --out, so
 * programs can be written locally. Any folder check runs before the controller is touched, and
 * failures on the line are left to failureStatus or ExitLinkFailed.
 */
#include "program_cli_command.h"

#include "cli_program_files.h"

#include "../cli_json.h"
#include "app/app_state.h"
#include "link/controller_link.h"
#include "transfer/program_directory.h"
#include "transfer/program_manager.h"
#include "transfer/program_transfer.h"
#include "transfer/vkl_data_text.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* ProgramCliCommand::define(CLI::App& app) {
    CLI::App* program =
        app.add_subcommand("program", "Programs on the controller: send, receive, list, delete");
    // Exactly one verb is required, so reaching remove in run means delete was the one parsed.
    program->require_subcommand(1);

    m_send = program->add_subcommand(
        "send", "Send a program file; a stored program of that name is kept unless --overwrite");
    // send takes exactly one file. receive and delete accept several names in the same positional
    // vector.
    m_send->add_option("FILE", m_args.positional, "Program file (.apr)")
        ->type_name("")
        ->required()
        ->expected(1);
    m_send
        ->add_option("--name", m_args.name, "Name on the controller (default: from the file name)")
        ->type_name("NAME");
    m_send->add_flag("--overwrite", m_args.overwrite, "Replace a stored program of that name");
    // capture_default_str shows the default "." from ProgramArgs in the help text.
    m_send
        ->add_option("--out", m_args.out,
                     "Folder for programs a VKL controller does not take back when one is replaced")
        ->type_name("DIR")
        ->capture_default_str();

    m_receive = program->add_subcommand("receive", "Receive programs into NAME.apr files");
    m_receive->add_option("NAME", m_args.positional, "Program on the controller")
        ->type_name("")
        ->required();
    m_receive->add_option("--out", m_args.out, "Folder for the files")
        ->type_name("DIR")
        ->capture_default_str();

    m_list = program->add_subcommand("list", "List the programs on the controller");
    addJsonFlag(*m_list, m_json);

    // delete is not kept as a member, because run reaches it only after the other three sub-apps
    // report that they were not parsed.
    CLI::App* remove = program->add_subcommand(
        "delete", "Delete programs (needs --yes); programs the controller does not take back "
                  "are saved in a folder under --out");
    remove->add_option("NAME", m_args.positional, "Program on the controller")
        ->type_name("")
        ->required();
    remove->add_option("--out", m_args.out, "Folder for rescued programs")
        ->type_name("DIR")
        ->capture_default_str();
    return program;
}

int ProgramCliCommand::run(CliContext& context) {
    if (m_send->parsed())
        return send(context);
    if (m_receive->parsed())
        return receive(context);
    if (m_list->parsed())
        return m_json ? listAsJson(context) : list(context);
    return remove(context);
}

int ProgramCliCommand::send(CliContext& context) {
    const ProgramArgs& args = m_args;
    const auto source = ProgramSource::readFile(args.positional[0]);
    if (!source) {
        context.err << "cannot read " << args.positional[0] << std::endl;
        return ExitUsage;
    }
    // Replacing a program on a VKL controller takes the others off it and
    // back: the ones that do not get back are saved under --out.
    CliProgramFiles files(args.out);
    // On a VKL controller the folder matters only when --overwrite may replace a stored program.
    // In that case it is checked before anything is sent.
    if (context.options.type == ControllerType::Vkl && args.overwrite &&
        !files.checkFolder(context.err, "give --out a writable folder"))
        return ExitRefused;
    AppState state;
    TransferContext transfer{context.link, context.op, state, files.hooks(state)};
    ProgramTransfer programs(transfer);
    // An explicit --name wins. Otherwise the name is derived from the file. fitProgramName may
    // shorten either to the type's length limit, and the user is warned when it does.
    const std::string wanted =
        args.name.empty() ? proposedProgramName(source->proposedName) : args.name;
    const std::string name = fitProgramName(wanted, context.options.type);
    if (name != wanted)
        context.err << "program name \"" << wanted << "\" is stored as \"" << name << "\" (at most "
                    << programNameLength(context.options.type) << " characters)" << std::endl;
    // The operator answers yes to a replace question only when --overwrite was given. Otherwise it
    // declines and shows the hint.
    context.op.setAnswerYes(args.overwrite);
    context.op.setDeclineHint("use --overwrite to replace it");
    if (!programs.sendProgram({name, source->lines, false}))
        return failureStatus(context.link);
    return ExitOk;
}

int ProgramCliCommand::receive(CliContext& context) {
    const ProgramArgs& args = m_args;
    CliProgramFiles files(args.out);
    // receive always writes files, so the folder is checked whatever the controller type.
    if (!files.checkFolder(context.err, "give --out a writable folder"))
        return ExitRefused;
    AppState state;
    TransferContext transfer{context.link, context.op, state, files.hooks(state)};
    const bool received = ProgramTransfer(transfer).receiveNamed(args.positional);
    // Paths are printed even when the transfer then fails, so files already written are still
    // reported.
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
    // nullopt means the listing itself failed on the link.
    const auto entries = directory.list(ListingMode::Controller);
    if (!entries)
        return ExitLinkFailed;
    // An empty list alone may simply mean there are no programs. It counts as a refusal only when
    // controllerRefuses also says so.
    if (entries->empty() && directory.controllerRefuses()) {
        context.err << "the controller refused the listing (NAK)" << std::endl;
        return ExitRefused;
    }
    if (context.link.lastFailure() != LinkFailure::None)
        return ExitLinkFailed; // the line failed under the refusal probe
    for (const std::string& entry : *entries)
        context.out << entry << "\n";
    return ExitOk;
}

// {"programs": [{"name": "A", "entry": "A       12"}, ...]} in the controller's
// order; "entry" is the directory line as the controller gives it.
int ProgramCliCommand::listAsJson(CliContext& context) {
    std::vector<std::string> entries;
    // Runs list with its text output captured into entries. Any status other than ok, such as a
    // refusal or link failure, is returned before any JSON is printed.
    const int status = captureOutput(
        context, [this](CliContext& c) { return list(c); }, entries);
    if (status != ExitOk)
        return status;
    AppState state;
    TransferContext transfer{context.link, context.op, state, {}};
    // This second directory object is used only to split each captured line into its name. It
    // sends nothing over the link.
    const ProgramDirectory directory(transfer);
    nlohmann::ordered_json programs = nlohmann::ordered_json::array();
    for (const std::string& entry : entries)
        programs.push_back({{"name", directory.nameOf(entry)}, {"entry", entry}});
    printJson(context.out, {{"programs", programs}});
    return status;
}

int ProgramCliCommand::remove(CliContext& context) {
    const ProgramArgs& args = m_args;
    // A VKL controller deletes by taking the others off and back: where the
    // ones that do not get back would go is checked before anything is deleted.
    CliProgramFiles files(args.out);
    // Unlike send, delete checks the folder on every VKL delete, because each one takes the other
    // programs off and back.
    if (context.options.type == ControllerType::Vkl &&
        !files.checkFolder(context.err, "give --out a writable folder"))
        return ExitRefused;
    AppState state;
    TransferContext transfer{context.link, context.op, state, files.hooks(state)};
    // deleteNamed gets every name at once. A false result leaves failureStatus to decide the exit
    // status from the link.
    if (!ProgramManager(transfer).deleteNamed(args.positional))
        return failureStatus(context.link);
    return ExitOk;
}

} // namespace quendal::cli

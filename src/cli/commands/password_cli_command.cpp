/*
 * Adds the "password" subcommand and carries out whichever of its five verbs was parsed: status,
 * enter, change, delete or protect. define builds the CLI11 tree and records each verb with its
 * sub-app in m_verbs, so run can find the one that was parsed and store its name in m_verb before
 * anything else uses it. run then works through one Passwort built on the context's link. change,
 * delete and protect first confirm that the controller is enabled. statusOf turns each Passwort
 * outcome into an exit status, and every successful verb except change ends by printing the state.
 */
#include "password_cli_command.h"

#include "../cli_json.h"
#include "../secret_input.h"

#include "live/passwort.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace quendal::cli {

namespace {

// Done, Refused and Invalid map straight to exit statuses. LinkFailed, and any value not listed,
// leaves the switch so that failureStatus can judge the link's own state.
int statusOf(Passwort::Outcome outcome, const ControllerLink& link) {
    switch (outcome) {
    case Passwort::Outcome::Done:
        return ExitOk;
    case Passwort::Outcome::Refused:
        return ExitRefused;
    case Passwort::Outcome::Invalid:
        return ExitUsage;
    case Passwort::Outcome::LinkFailed:
        break;
    }
    return failureStatus(link);
}

// CLI11 treats an empty string from a validator as acceptance. Because protect's AREAS is checked
// here, run can later dereference areasOf without testing it.
const CLI::Validator kAreas(
    [](std::string& text) -> std::string {
        return PasswordState::areasOf(text)
                   ? ""
                   : "\"" + text + "\" is not none or a list of programs, parameters, registers";
    },
    "AREAS", "areas");

} // namespace

CLI::App* PasswordCliCommand::define(CLI::App& app) {
    CLI::App* command = app.add_subcommand("password", "The controller's password and permissions");
    command->require_subcommand(1);
    // Each verb is kept in m_verbs as it is created, which is the only way run learns which one
    // was parsed.
    const auto verb = [&](const char* name, const char* description) {
        CLI::App* sub = command->add_subcommand(name, description);
        m_verbs.emplace_back(name, sub);
        return sub;
    };
    addJsonFlag(
        *verb("status", "Print whether the controller is enabled and which areas are protected"),
        m_json);
    // enter and change share the single m_stdin flag, because only one verb is parsed per call.
    for (CLI::App* sub :
         {verb("enter", "Enable the controller with its password"),
          verb("change", "Give the enabled controller a new password (asked twice on a terminal)")})
        sub->add_flag("--password-stdin", m_stdin,
                      "Read the password as one line from standard input instead of the terminal");
    verb("delete", "Remove the password of the enabled controller");
    verb("protect", "Choose what a locked controller refuses to read and write")
        ->add_option("AREAS", m_areas, "programs,parameters,registers (any of them) or none")
        ->required()
        ->check(kAreas);
    return command;
}

std::optional<std::string> PasswordCliCommand::readSecret(CliContext& context,
                                                          const std::string& prompt) const {
    // With --password-stdin the line comes from context.in when one is set, and otherwise from
    // std::cin. A stream that ends yields nullopt, and the callers turn that into ExitUsage.
    if (m_stdin) {
        auto line = SecretInput::fromStream(context.in ? *context.in : std::cin);
        if (!line)
            context.err << "quendal-cli password: standard input ended before a password\n";
        return line;
    }
    auto line = SecretInput::fromTerminal(prompt, context.err);
    if (!line)
        context.err << "quendal-cli password: no terminal to read the password from; pipe it "
                       "in with --password-stdin\n";
    return line;
}

// The state is read before the enabled test, so a refused or failed read reports its own status
// rather than "locked". The message relies on run having already set m_verb.
int PasswordCliCommand::requireEnabled(Passwort& password, CliContext& context) const {
    const Passwort::Outcome read = password.readState();
    if (read != Passwort::Outcome::Done)
        return statusOf(read, context.link);
    if (password.controlsEnabled())
        return ExitOk;
    context.err << "quendal-cli password " << m_verb
                << ": the controller is locked; enable it first with \"quendal-cli password "
                   "enter\"\n";
    return ExitRefused;
}

// No enabled check is made here, since entering the password is how a locked controller becomes
// enabled.
int PasswordCliCommand::enter(Passwort& password, CliContext& context) const {
    const auto secret = readSecret(context, "Password: ");
    if (!secret)
        return ExitUsage;
    return statusOf(password.enter(*secret), context.link);
}

int PasswordCliCommand::change(Passwort& password, CliContext& context) const {
    if (const int enabled = requireEnabled(password, context); enabled != ExitOk)
        return enabled;
    const auto secret = readSecret(context, "New password: ");
    if (!secret)
        return ExitUsage;
    // Typed blind on a terminal it is asked twice; a script gives it once.
    const auto repeated = m_stdin ? secret : readSecret(context, "Repeat the new password: ");
    if (!repeated)
        return ExitUsage;
    const int status = statusOf(password.change(*secret, *repeated), context.link);
    if (status == ExitOk)
        context.out << "password changed\n";
    return status;
}

// protection is printed as a number in JSON, beside its list of area names. The text form prints
// only the names.
void PasswordCliCommand::printState(const Passwort& password, std::ostream& out) const {
    const PasswordState& state = password.state();
    if (m_json) {
        // {"enabled": false, "protection": 5, "protected": ["programs", "registers"]}
        printJson(out, {{"enabled", state.enabled},
                        {"protection", state.protection},
                        {"protected", PasswordState::areaList(state.protection)}});
        return;
    }
    out << "enabled: " << (state.enabled ? "yes" : "no") << "\n"
        << "protected: " << PasswordState::areaNames(state.protection) << "\n";
}

int PasswordCliCommand::run(CliContext& context) {
    // require_subcommand(1) on "password" lets exactly one verb be parsed. An empty m_verb still
    // falls through to the status branch at the end.
    for (const auto& [name, sub] : m_verbs)
        if (sub->parsed())
            m_verb = name;
    Passwort password(context.link);
    int status = ExitOk;
    if (m_verb == "enter") {
        status = enter(password, context);
    } else if (m_verb == "change") {
        // change returns at once, so it prints "password changed" and never the state block that
        // the other verbs print.
        return change(password, context);
    } else if (m_verb == "delete") {
        status = requireEnabled(password, context);
        if (status == ExitOk)
            status = statusOf(password.remove(), context.link);
    } else if (m_verb == "protect") {
        status = requireEnabled(password, context);
        if (status == ExitOk)
            status =
                statusOf(password.setProtection(*PasswordState::areasOf(m_areas)), context.link);
    } else {
        // status, or no recognised verb: it only reads the state, which is printed below on
        // success.
        status = statusOf(password.readState(), context.link);
    }
    if (status == ExitOk)
        printState(password, context.out);
    return status;
}

} // namespace quendal::cli

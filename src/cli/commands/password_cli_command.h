#pragma once

#include "../cli_command.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {
class Passwort;
}

namespace quendal::cli {

// The controller password:
//   password status [--json]           whether the controller is enabled, what is protected
//   password enter|change [--password-stdin]
//   password delete
//   password protect programs,parameters,registers|none
// The password is read from the terminal with echo off (change asks twice),
// or as one line from standard input with --password-stdin; never from the
// command line, and it is printed nowhere.
class PasswordCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    // The password from stdin or the terminal; nullopt (reason on err) when there is none.
    std::optional<std::string> readSecret(CliContext& context, const std::string& prompt) const;
    // Reads the state; ExitOk when the controller is enabled, else why not.
    int requireEnabled(Passwort& password, CliContext& context) const;
    int enter(Passwort& password, CliContext& context) const;
    int change(Passwort& password, CliContext& context) const;
    // As text, or as JSON with --json (status).
    void printState(const Passwort& password, std::ostream& out) const;

    std::string m_verb;
    std::string m_areas;
    bool m_stdin = false;
    bool m_json = false;
    std::vector<std::pair<std::string, CLI::App*>> m_verbs;
};

} // namespace quendal::cli

#pragma once

#include "link/controller_type.h"

#include <string>

namespace CLI {
class App;
}

namespace quendal::cli {

// Exit statuses of quendal-cli.
enum ExitStatus : int { ExitOk = 0, ExitRefused = 1, ExitLinkFailed = 2, ExitUsage = 64 };

// Options shared by every command. They may stand before and after the
// subcommand (every subcommand falls through to these).
struct CliOptions {
    std::string port;
    std::string params = "115200, n, 8, 1";
    ControllerType type = ControllerType::Vkl;
    std::string address = "0"; // empty: frames go out without address
    bool checksum = false;
    int timeoutMs = 5000;
    bool yes = false;    // answer Yes to every question
    bool english = true; // --lang de switches messages to German
    std::string command; // the chosen subcommand, e.g. "program send"

    // Adds the global options to `app`, bound to this object.
    void define(CLI::App& app);
};

} // namespace quendal::cli

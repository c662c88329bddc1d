#pragma once

#include "link/controller_type.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal::cli {

// Exit statuses of quendal-cli.
enum ExitStatus : int { ExitOk = 0, ExitRefused = 1, ExitLinkFailed = 2, ExitUsage = 64 };

// Options shared by every command, then the command and its own arguments.
struct CliOptions {
    std::string port;
    std::string server;   // HOST:PORT of a server copy of the program (ComServer)
    std::string ethernet; // HOST:PORT of a VKL controller's Ethernet interface
    std::string params = "115200, n, 8, 1";
    ControllerType type = ControllerType::Vkl;
    std::string address = "0"; // empty: frames go out without address
    bool checksum = false;
    int timeoutMs = 5000;
    bool yes = false;     // answer Yes to every question
    bool english = true;  // --lang de switches messages to German
    bool help = false;
    std::string command;
    std::vector<std::string> args;

    // Parses argv[1..]; options may stand before and after the command.
    // On a usage error returns nullopt and a sentence in `error`.
    static std::optional<CliOptions> parse(const std::vector<std::string>& argv, std::string& error);
    static std::string usage();
};

} // namespace quendal::cli

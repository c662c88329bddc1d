#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace quendal::cli {

// Where quendal-cli takes a password from: standard input when told so
// (--password-stdin), else the terminal with echo off. Never the command line.
class SecretInput {
public:
    // One line of `in` without its line end; nullopt at the end of the input.
    static std::optional<std::string> fromStream(std::istream& in);
    // Asks with `prompt` on `err` and reads a line from standard input with
    // echo off; nullopt when standard input is no terminal or it ended.
    static std::optional<std::string> fromTerminal(const std::string& prompt, std::ostream& err);
};

} // namespace quendal::cli

#pragma once

#include <optional>
#include <string>

namespace quendal::sim {

class SimController;

// The command-line settings of the controller password: the password is
// read from the first line of a file, never taken from the command line.
struct PasswordOptions {
    std::optional<std::string> password; // --password-file FILE
    std::optional<int> protection;       // --protect programs,parameters,registers|none

    // Whether `arg` is one of these options (each takes a value).
    static bool accepts(const std::string& arg);
    // Takes the value of `arg`; false with `error` set when it is not usable.
    bool take(const std::string& arg, const std::string& value, std::string& error);
    void apply(SimController& controller) const;

    static const char* synopsis();
    static const char* usage();
};

} // namespace quendal::sim

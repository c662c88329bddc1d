/*
 * Turns the two password command-line options into optional fields, then writes the ones given
 * onto a controller's ControllerProtection. The argument parser asks accepts() which flags belong
 * here. It passes each flag's value to take(), and apply() then copies the result onto the
 * controller, so take() has to come first. An option that was never given leaves that part of the
 * controller's state unchanged.
 */
#include "password_options.h"

#include "controller_protection.h"
#include "live/password_state.h"
#include "sim_controller.h"

#include <fstream>

namespace quendal::sim {

bool PasswordOptions::accepts(const std::string& arg) {
    return arg == "--password-file" || arg == "--protect";
}

// Any arg other than "--protect" is read as "--password-file", so only args for which accepts() is
// true may be passed in.
bool PasswordOptions::take(const std::string& arg, const std::string& value, std::string& error) {
    if (arg == "--protect") {
        // areasOf gives nullopt for a value it does not understand; protection then stays empty
        // and the call fails.
        protection = PasswordState::areasOf(value);
        if (!protection)
            error = "--protect: '" + value +
                    "' is not none or a list of programs, parameters, registers";
        return protection.has_value();
    }
    std::ifstream file(value);
    std::string line;
    // An empty file makes getline fail, so it is reported as unreadable rather than as a bad
    // password.
    if (!file || !std::getline(file, line)) {
        error = "--password-file: cannot read '" + value + "'";
        return false;
    }
    // A single trailing CR is dropped, so a file with CRLF line ends gives the same password as
    // one with LF.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // The password must be non-empty, at most ControllerProtection::kMaxLength characters, and
    // free of blanks.
    if (line.empty() || line.size() > ControllerProtection::kMaxLength ||
        line.find(' ') != std::string::npos) {
        error = "--password-file: the first line of '" + value +
                "' is not a password of 1 to 8 characters without blanks";
        return false;
    }
    password = line;
    return true;
}

void PasswordOptions::apply(SimController& controller) const {
    auto& state = controller.state<ControllerProtection>();
    if (password)
        state.setPassword(*password);
    if (protection)
        state.setProtection(*protection);
}

const char* PasswordOptions::synopsis() {
    return "                   [--password-file FILE] [--protect AREAS]";
}

const char* PasswordOptions::usage() {
    return "The controller password (QRA/WRA, VKL):\n"
           "  --password-file FILE  the controller's password is the first line of FILE;\n"
           "                        the controller starts locked\n"
           "  --protect AREAS       programs,parameters,registers (any of them) or none: what a\n"
           "                        locked controller refuses to read or write";
}

} // namespace quendal::sim

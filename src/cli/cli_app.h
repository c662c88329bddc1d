#pragma once

#include "cli_command.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quendal::cli {

// quendal-cli: parses the options (CLI11), opens the port, runs one command.
class CliApp {
public:
    CliApp(std::ostream& out, std::ostream& err);
    ~CliApp();

    // argv without the program name; returns the exit status.
    int run(const std::vector<std::string>& argv);

    // Parses argv without running anything: the global options and the chosen
    // command, or nullopt and the one-line reason on a usage error. For tests.
    std::optional<CliOptions> parse(const std::vector<std::string>& argv, std::string& error);

private:
    struct Parsed;
    // Parses into `parsed`; returns -1 to go on, else the exit status (help
    // printed, or a usage error reported).
    int parseInto(const std::vector<std::string>& argv, Parsed& parsed, std::string* error);
    int usageError(const std::string& error, const std::string& command);

    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace quendal::cli

#pragma once

#include "cli_command.h"

#include <memory>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quendal::cli {

// quendal-cli: parses the options (CLI11), opens the port, runs one command.
class CliApp {
public:
    // `progress`: draw a progress bar on `err` during long transfers (when
    // stderr is a terminal).
    CliApp(std::ostream& out, std::ostream& err, bool progress = false);
    ~CliApp();

    // argv without the program name; returns the exit status.
    int run(const std::vector<std::string>& argv);

    // What commands read as standard input (--password-stdin); std::cin by default.
    void setInput(std::istream& in) { m_in = &in; }

    // Parses argv without running anything: the global options and the chosen
    // command, or nullopt and the one-line reason on a usage error. For tests.
    std::optional<CliOptions> parse(const std::vector<std::string>& argv, std::string& error);

    // The names of the subcommands, in the order --help lists them.
    static std::vector<std::string> commandNames();

private:
    struct Parsed;
    // Parses into `parsed`; returns -1 to go on, else the exit status (help
    // printed, or a usage error reported).
    int parseInto(const std::vector<std::string>& argv, Parsed& parsed, std::string* error);
    int usageError(const std::string& error, const std::string& command);

    std::ostream& m_out;
    std::ostream& m_err;
    bool m_progress;
    std::istream* m_in = nullptr;
};

} // namespace quendal::cli

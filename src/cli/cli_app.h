#pragma once

#include "cli_command.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quendal::cli {

// quendal-cli: parses the options, opens the port, runs one command.
class CliApp {
public:
    CliApp(std::ostream& out, std::ostream& err);
    ~CliApp();

    // argv without the program name; returns the exit status.
    int run(const std::vector<std::string>& argv);

private:
    void add(std::unique_ptr<CliCommand> command);
    int usageError(const std::string& error);

    std::ostream& m_out;
    std::ostream& m_err;
    std::map<std::string, std::unique_ptr<CliCommand>> m_commands;
};

} // namespace quendal::cli

/*
 * Hands the arguments after the program name to CliApp, along with whether stderr is a terminal.
 */
#include "cli_app.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    quendal::cli::CliApp app(std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
    return app.run(args);
}

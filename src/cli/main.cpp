#include "cli_app.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    quendal::cli::CliApp app(std::cout, std::cerr);
    return app.run(args);
}

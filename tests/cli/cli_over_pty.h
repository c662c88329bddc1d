/*
 * Runs CliApp in-process against a SimServer that serves the bus on a pseudo-terminal, with one
 * controller at address '0'; each run() clears the captured streams and targets the server's pty.
 */
#pragma once

#include "cli_app.h"
#include "sim_bus.h"
#include "sim_server.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quendal::cli {

// quendal-cli against the simulated controller on a real pseudo-terminal.
struct CliOverPty {
    CliOverPty(ControllerType type, bool controllerChecksum) {
        bus.addController(type, '0').checksumMode = controllerChecksum;
        std::string error;
        started = server.start(error);
        EXPECT_TRUE(started) << error;
    }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        // --lang en keeps the messages in English, which the tests match literally.
        args.insert(args.begin(), {"--port", server.ptyPath(), "--lang", "en"});
        CliApp app(out, err);
        if (input)
            app.setInput(*input);
        return app.run(args);
    }

    sim::SimBus bus{115200};
    sim::SimServer server{bus, {}};
    bool started = false;
    std::ostringstream out;
    std::ostringstream err;
    std::istream* input = nullptr; // standard input of the commands, when set
};

} // namespace quendal::cli

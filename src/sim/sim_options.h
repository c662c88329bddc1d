#pragma once

#include "link/controller_type.h"
#include "sim_misbehaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quendal::sim {

class SimBus;

// The command line of quendal-sim.
struct SimOptions {
    ControllerType type = ControllerType::QraWra;
    std::vector<char> addresses;  // empty: one controller at '0'
    int baud = 115200;
    bool checksum = false;
    std::optional<std::string> versionText;
    std::string linkPath;
    std::optional<int> tcpPort;
    std::string logPath;
    SimMisbehaviour misbehaviour;
    bool pace = false;
    bool help = false;

    // Parses the arguments after the program name; nullopt with `error` set on a mistake.
    static std::optional<SimOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();

    // The bus these options describe.
    std::unique_ptr<SimBus> makeBus() const;
};

} // namespace quendal::sim

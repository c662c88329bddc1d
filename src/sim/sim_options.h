#pragma once

#include "link/controller_type.h"
#include "machine_options.h"
#include "password_options.h"
#include "sim_misbehaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quendal::sim {

class MemoryCard;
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
    std::string tcpAddress = "127.0.0.1";
    bool netSetup = false; // listen for the address packet (UDP 22222)
    std::string logPath;
    SimMisbehaviour misbehaviour;
    bool pace = false;
    bool help = false;
    // Program memory and program runs.
    std::vector<std::pair<std::string, std::string>> programs; // name, .apr file to preload
    std::optional<std::size_t> capacity;                       // programs the memory holds
    std::optional<int> lineMs;                                 // time one program line takes
    int errorLine = 0;                                         // line raising a programming error
    std::optional<int> powerStageErrorAfterMs;                 // power stage fails after this run time
    MachineOptions machine;                                    // axes, limits, inputs, power stage
    PasswordOptions password;                                  // controller password, protection
    // The NornCard (PRQ-alpha).
    bool noCard = false;                     // no card inserted
    std::optional<std::size_t> cardCapacity; // objects the card takes; 0: full from the start
    std::optional<int> cardBusyMs;           // busy time after a save
    std::optional<int> cardFormatMs;         // busy time of a format
    // Firmware loaders.
    int corruptFirmwareBlock = 0;           // the N-th firmware block arrives damaged
    std::optional<std::size_t> biosSize;    // bytes the QRA/WRA BIOS loader takes

    // Reads the preloaded programs into the bus's controllers; false with `error` set.
    bool loadPrograms(SimBus& bus, std::string& error) const;

    // Parses the arguments after the program name; nullopt with `error` set on a mistake.
    static std::optional<SimOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* synopsis();
    static std::string usage(); // synopsis and what the options do

    // Applies the NornCard options to a controller's card.
    void configureCard(MemoryCard& card) const;

    // The bus these options describe.
    std::unique_ptr<SimBus> makeBus() const;
};

} // namespace quendal::sim

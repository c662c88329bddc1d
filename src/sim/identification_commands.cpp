/*
 * Registers the identification, reset, checksum-mode and interface-rate commands, each as a
 * handler that reads or changes the SimController carried by the command. Family checks decide
 * between ACK and NAK: PRQ-alpha controllers have no checksum mode or interface rates, and the
 * indexer and loader texts answer only for their own family. The checksum mode and the line's baud
 * rate are changed only in the reply's afterReply callback, so the acknowledgement itself still
 * goes out under the old setting.
 */
#include "identification_commands.h"

#include "sim_bus.h"
#include "sim_command_table.h"
#include "sim_controller.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace quendal::sim {

namespace {

// The only rates IC1S and IC2S accept; any other number is refused.
constexpr std::array<int, 7> kInterfaceRates = {9600, 14400, 19200, 28800, 38400, 57600, 115200};

// The whole argument must be a decimal number from kInterfaceRates: "19200" gives 19200, while
// "20000", "9600x" or an empty argument give nullopt.
std::optional<int> parseRate(std::string_view text) {
    int rate = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rate);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (std::find(kInterfaceRates.begin(), kInterfaceRates.end(), rate) == kInterfaceRates.end())
        return std::nullopt;
    return rate;
}

bool hasChecksumMode(const SimController& c) { return c.type != ControllerType::PrqAlpha; }

// A text command that only some families know.
SimCommandTable::Handler textOf(std::string SimController::*field, ControllerType family) {
    // The member pointer picks the text field to answer, so one factory serves IVIR, XVI, YVI, XVL
    // and YVL.
    return [field, family](const SimCommand& cmd) {
        if (cmd.controller.type != family)
            return SimReply::nak();
        return SimReply::ack(cmd.controller.*field);
    };
}

SimReply switchChecksum(const SimCommand& cmd, bool on) {
    // Without a checksum mode, switching it off is acknowledged as having nothing to do, while
    // switching it on is refused.
    if (!hasChecksumMode(cmd.controller))
        return on ? SimReply::nak() : SimReply::ack();
    SimReply reply = SimReply::ack();
    SimController& controller = cmd.controller;
    // The lambda holds a reference to the controller, which must still exist when the callback
    // runs after the ACK is sent.
    reply.afterReply = [&controller, on] { controller.checksumMode = on; };
    return reply;
}

SimCommandTable::Handler readRate(int interfaceIndex) {
    return [interfaceIndex](const SimCommand& cmd) {
        if (cmd.controller.type == ControllerType::PrqAlpha)
            return SimReply::nak();
        // interfaceIndex is 0 or 1, as installed below; the stored rate is answered as decimal
        // text.
        return SimReply::ack(std::to_string(cmd.controller.interfaceRates[interfaceIndex]));
    };
}

// Setting the rate of the interface the program is connected to moves the
// line itself once the reply is out: the program must follow.
SimCommandTable::Handler setRate(int interfaceIndex) {
    return [interfaceIndex](const SimCommand& cmd) {
        const auto rate = parseRate(cmd.argument);
        if (!rate || cmd.controller.type == ControllerType::PrqAlpha)
            return SimReply::nak();
        // The rate is stored before the reply is built, so a following IC1R or IC2R reads the new
        // value at once.
        cmd.controller.interfaceRates[interfaceIndex] = *rate;
        SimReply reply = SimReply::ack(std::to_string(*rate));
        // servedInterface() is compared with the 1-based interface number; only a match moves the
        // bus baud, and only after the reply has gone out at the old rate.
        if (interfaceIndex + 1 == cmd.bus.servedInterface()) {
            SimBus& bus = cmd.bus;
            reply.afterReply = [&bus, r = *rate] { bus.setBaud(r); };
        }
        return reply;
    };
}

} // namespace

void IdentificationCommands::install(SimCommandTable& table) {
    table.addExact("IVR", [](const SimCommand& cmd) { return SimReply::ack(cmd.controller.versionText); });
    table.addExact("IVIR", textOf(&SimController::indexerText, ControllerType::QraWra));
    table.addExact("XVI", textOf(&SimController::xIndexerText, ControllerType::Vkl));
    table.addExact("YVI", textOf(&SimController::yIndexerText, ControllerType::Vkl));
    table.addExact("XVL", textOf(&SimController::xLoaderText, ControllerType::Vkl));
    table.addExact("YVL", textOf(&SimController::yLoaderText, ControllerType::Vkl));
    table.addExact("CR", [](const SimCommand& cmd) {
        // Acknowledged for every family, after the volatile state has been cleared.
        cmd.controller.resetVolatileState();
        return SimReply::ack();
    });
    table.addExact("ITR", [](const SimCommand& cmd) {
        if (!hasChecksumMode(cmd.controller))
            return SimReply::nak();
        return SimReply::ack(cmd.controller.checksumMode ? "1" : "0");
    });
    table.addExact("ITS1", [](const SimCommand& cmd) { return switchChecksum(cmd, true); });
    table.addExact("ITS0", [](const SimCommand& cmd) { return switchChecksum(cmd, false); });
    // Index 0 is interface 1 and index 1 is interface 2; the setters are prefixes because the rate
    // follows the name, as in "IC2S38400".
    table.addExact("IC1R", readRate(0));
    table.addExact("IC2R", readRate(1));
    table.addPrefix("IC1S", setRate(0));
    table.addPrefix("IC2S", setRate(1));
}

} // namespace quendal::sim
